// The flock's cells. Distances are tested on the bodies found, never decided by the cells, so the
// cells only have to be generous: they are a little wider than the radius (float distances a hair
// over the radius may still pass the test), and at most kMaxCells a side (a flock spread over a
// huge area gets wider cells, never missed neighbours).
#include "FlockGrid.h"

#include <algorithm>
#include <cmath>

#include "BoidWithSprite.h"

namespace {
constexpr int kMaxCells = 256;
constexpr double kCellMargin = 1.001;
constexpr double kCellSlack = 1e-3;

bool finite(const eng::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

void FlockGrid::build(BoidWithSprite* head, float radius) {
    m_radius = radius;
    m_bodies.clear();
    for (BoidWithSprite* b = head; b; b = b->m_next) m_bodies.push_back(b);
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    bool any = false;
    for (const BoidWithSprite* b : m_bodies) {
        if (!finite(b->m_position)) continue;
        const double x = b->m_position.x, y = b->m_position.y;
        if (!any) {
            left = right = x;
            bottom = top = y;
            any = true;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    m_left = left;
    m_bottom = bottom;
    m_cellSize = std::max(double(radius) * kCellMargin + kCellSlack,
                          std::max(right - left, top - bottom) / double(kMaxCells - 1));
    m_columns = std::min(kMaxCells, int((right - left) / m_cellSize) + 1);
    m_rows = std::min(kMaxCells, int((top - bottom) / m_cellSize) + 1);
    const std::size_t cells = std::size_t(m_columns) * std::size_t(m_rows);
    if (m_cells.size() < cells) m_cells.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) m_cells[i].clear();
    m_cellOfBody.assign(m_bodies.size(), -1);
    // Appended in list order: every cell starts out sorted.
    for (std::size_t order = 0; order < m_bodies.size(); ++order) {
        const int cell = cellOf(m_bodies[order]->m_position);
        m_cellOfBody[order] = cell;
        if (cell >= 0) m_cells[std::size_t(cell)].push_back(order);
    }
}

void FlockGrid::refile(std::size_t order) {
    if (order >= m_bodies.size()) return;
    const int was = m_cellOfBody[order];
    const int now = cellOf(m_bodies[order]->m_position);
    if (now == was) return;
    if (was >= 0) {
        std::vector<std::size_t>& from = m_cells[std::size_t(was)];
        from.erase(std::lower_bound(from.begin(), from.end(), order));
    }
    if (now >= 0) {
        std::vector<std::size_t>& to = m_cells[std::size_t(now)];
        to.insert(std::lower_bound(to.begin(), to.end(), order), order);
    }
    m_cellOfBody[order] = now;
}

int FlockGrid::cellOf(const eng::Vec2& p) const {
    if (!finite(p) || m_columns <= 0) return -1;
    const double cx = std::clamp(std::floor((double(p.x) - m_left) / m_cellSize), 0.0, double(m_columns - 1));
    const double cy = std::clamp(std::floor((double(p.y) - m_bottom) / m_cellSize), 0.0, double(m_rows - 1));
    return int(cy) * m_columns + int(cx);
}

void FlockGrid::sortFound() const {
    std::sort(m_found.begin(), m_found.end());
}
