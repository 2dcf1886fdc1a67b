// Focus for keys and pads over the menus on screen: the visible, enabled items of the registered
// menus under a scope node (the modal popup, else the scene) can be stepped through by direction
// and pressed, with a ring drawn around the focused one. Menus need nothing but their items; an
// item's focus order only picks where the focus starts.
#pragma once

#include <vector>

#include "math/Geometry.h"
#include "scene/Node.h"
#include "ui/MenuItem.h"

namespace eng {

class MenuItem;

enum class FocusMove { Up, Down, Left, Right };

class FocusRing {
public:
    static FocusRing& instance();

    // The items a key can reach under 'scope', in screen order: top row first, left to right.
    static std::vector<MenuItem*> focusableItems(const Node* scope);

    // Shows the focus (on the first item when none is focused yet) and, when it was already
    // shown, moves it to the nearest row or column in that direction, to the item closest
    // across in it. Up and Down wrap round to the far side; Left and Right stop at the edge.
    void move(FocusMove direction, const Node* scope);
    // Shows the focus without moving it; false when there is nothing to focus under 'scope'.
    bool show(const Node* scope);
    // Keys are in use: the focus shows at the next refresh where there is something to focus.
    void arm() { m_shown = true; }
    // The mouse or a finger took over: the ring goes, the focus is forgotten.
    void hide();
    bool isShown() const { return m_shown; }
    // Keeps the focus on an item under 'scope' (moving it to the first one when its item left)
    // and the ring around it; call once per step.
    void refresh(const Node* scope);
    // The focused item when the focus is shown and its item still reachable, else nullptr.
    MenuItem* focused(const Node* scope) const;
    // Centre of an item in world (design) coordinates: where a tap presses it.
    static Vec2 worldCentre(const MenuItem* item);
    // Drops the focus and the ring (engine reset).
    void reset();

private:
    FocusRing() = default;
    void focus(MenuItem* item);
    void placeRing();

    RefPtr<MenuItem> m_item;
    RefPtr<Node> m_ring;
    Vec2 m_ringKey;  // the focused item's size on screen when its ring was built
    bool m_shown = false;
};

}  // namespace eng
