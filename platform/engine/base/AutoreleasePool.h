// The per-frame autorelease pool: objects handed to it are released when the director drains it.
#pragma once

#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_releasing;  // what a drain releases; its storage is kept for the next one
    bool m_draining = false;
};

}  // namespace eng
