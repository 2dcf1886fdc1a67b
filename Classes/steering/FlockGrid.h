// The bodies of a flock list filed by square cells, so that a body's neighbour search reads the
// few cells around it instead of the whole list. The cells are at least the search radius wide
// (so every neighbour lies in the 3x3 cells around the body), and the bodies found are visited in
// list order: sums over them come out exactly as a walk of the whole list gives them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Engine.h"

class BoidWithSprite;

class FlockGrid {
public:
    // Files every body of the list from head through m_next by its position now; 'radius' is the
    // largest neighbour radius the searches will ask for.
    void build(BoidWithSprite* head, float radius);
    // The body at 'order' in the list (0 is the head) has moved: files it by its position now.
    void refile(std::size_t order);
    // Searches of radius up to this are answered by the cells.
    float radius() const { return m_radius; }
    std::size_t size() const { return m_bodies.size(); }

    // Every body in the cells around 'position', in list order (a superset of its neighbours; a
    // position that is not finite has none).
    template <class Visit>
    void forEachNear(const eng::Vec2& position, Visit visit) const {
        const int home = cellOf(position);
        if (home < 0) return;
        const int cx = home % m_columns, cy = home / m_columns;
        m_found.clear();
        for (int y = cy - 1; y <= cy + 1; ++y) {
            if (y < 0 || y >= m_rows) continue;
            for (int x = cx - 1; x <= cx + 1; ++x) {
                if (x < 0 || x >= m_columns) continue;
                const std::vector<std::size_t>& cell = m_cells[std::size_t(y * m_columns + x)];
                m_found.insert(m_found.end(), cell.begin(), cell.end());
            }
        }
        sortFound();
        for (std::size_t order : m_found) visit(m_bodies[order]);
    }

    // Every body, in list order.
    template <class Visit>
    void forEachBody(Visit visit) const {
        for (BoidWithSprite* b : m_bodies) visit(b);
    }

private:
    // The cell of a position (positions past the edges go to the edge cells), or -1 when the
    // position is not finite (such a body is nobody's neighbour).
    int cellOf(const eng::Vec2& p) const;
    void sortFound() const;

    float m_radius = 0.0f;
    double m_cellSize = 1.0;
    double m_left = 0.0, m_bottom = 0.0;
    int m_columns = 0, m_rows = 0;
    std::vector<BoidWithSprite*> m_bodies;          // by list order
    std::vector<int> m_cellOfBody;                  // by list order; -1 when not filed
    std::vector<std::vector<std::size_t>> m_cells;  // list orders, ascending
    mutable std::vector<std::size_t> m_found;       // scratch of the running search
};
