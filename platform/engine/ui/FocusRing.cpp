// The focus ring: which items a key reaches (found afresh each time, so scenes and popups need no
// registration), how a direction picks the next one, and the ring drawn as a child of the focused
// item so it moves, scales, fades and disappears with it.
#include "ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "input/TouchDispatcher.h"
#include "scene/Layer.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

namespace eng {

namespace {
// The ring in design pixels, whatever the item's scale: a bright line inside a soft glow.
constexpr float kLine = 2.0f;
constexpr float kGlow = 3.0f;
constexpr float kGap = 2.0f;
constexpr Color4B kLineColour{255, 226, 90, 255};
constexpr Color4B kGlowColour{255, 190, 40, 96};
// Above the item's own pictures.
constexpr int kRingZ = 1000;

Rect worldBox(const MenuItem* item) {
    const Rect local(Vec2(), item->getContentSize());
    return item->nodeToWorldTransform().apply(local);
}

void collect(const Node* node, std::vector<MenuItem*>& out) {
    if (!node->isVisible()) return;
    if (auto* menu = dynamic_cast<const Menu*>(node)) {
        if (!menu->isRunning() || !TouchDispatcher::instance().isRegistered(menu)) return;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item && item->isVisible() && item->isEnabled()) out.push_back(item);
        }
        return;
    }
    for (const Node* child : node->getChildren()) collect(child, out);
}

// One bar of the ring, in the item's own space.
void addBar(Node* ring, const Color4B& colour, float x, float y, float w, float h) {
    if (LayerColor* bar = LayerColor::create(colour, w, h)) {
        bar->setPosition(x, y);
        ring->addChild(bar);
    }
}

// A frame of thickness t (item units) around the box (x, y, w, h).
void addFrame(Node* ring, const Color4B& colour, float x, float y, float w, float h, float tx, float ty) {
    addBar(ring, colour, x - tx, y - ty, w + 2 * tx, ty);
    addBar(ring, colour, x - tx, y + h, w + 2 * tx, ty);
    addBar(ring, colour, x - tx, y, tx, h);
    addBar(ring, colour, x + w, y, tx, h);
}
// Distances along and across a direction from the focused item's centre.
struct Offset {
    float along, across, band;  // band: how close two 'along' values must be to share a row
};
Offset offsetOf(const MenuItem* from, const MenuItem* to, const Vec2& axis) {
    const Rect a = worldBox(from), b = worldBox(to);
    const Vec2 d = b.getCenter() - a.getCenter();
    const float extent = axis.x != 0.0f ? std::min(a.size.width, b.size.width) : std::min(a.size.height, b.size.height);
    return {d.x * axis.x + d.y * axis.y, std::fabs(d.x * axis.y - d.y * axis.x), 0.5f * extent};
}

// The item that way: the nearest row along the axis, the closest across in it. 'wrap' looks the
// other way for the farthest row instead.
MenuItem* pick(const std::vector<MenuItem*>& items, const MenuItem* from, const Vec2& axis, bool wrap) {
    MenuItem* best = nullptr;
    Offset bestOffset{};
    for (MenuItem* item : items) {
        if (item == from) continue;
        Offset o = offsetOf(from, item, axis);
        if ((wrap ? -o.along : o.along) <= 1.0f) continue;
        // Wrapping, the farthest row comes first: its distance is the most negative.
        bool better = !best;
        if (best) {
            const float band = std::min(o.band, bestOffset.band);
            if (std::fabs(o.along - bestOffset.along) > band) better = o.along < bestOffset.along;
            else better = o.across < bestOffset.across;
        }
        if (better) {
            best = item;
            bestOffset = o;
        }
    }
    return best;
}
}  // namespace

FocusRing& FocusRing::instance() {
    static FocusRing* r = new FocusRing();
    return *r;
}

std::vector<MenuItem*> FocusRing::focusableItems(const Node* scope) {
    std::vector<MenuItem*> items;
    if (!scope || !scope->isVisibleInTree()) return items;
    collect(scope, items);
    // Rows top to bottom (centres within half the smaller height share a row), then left to right.
    std::vector<std::pair<Rect, MenuItem*>> boxed;
    for (MenuItem* item : items) boxed.emplace_back(worldBox(item), item);
    std::stable_sort(boxed.begin(), boxed.end(), [](const auto& l, const auto& r) {
        const float rowTolerance = 0.5f * std::min(l.first.size.height, r.first.size.height);
        if (std::fabs(l.first.getMidY() - r.first.getMidY()) > rowTolerance) return l.first.getMidY() > r.first.getMidY();
        return l.first.getMidX() < r.first.getMidX();
    });
    items.clear();
    for (const auto& b : boxed) items.push_back(b.second);
    return items;
}

Vec2 FocusRing::worldCentre(const MenuItem* item) { return worldBox(item).getCenter(); }

MenuItem* FocusRing::focused(const Node* scope) const {
    if (!m_shown || !m_item) return nullptr;
    const std::vector<MenuItem*> items = focusableItems(scope);
    return std::find(items.begin(), items.end(), m_item.get()) != items.end() ? m_item.get() : nullptr;
}

bool FocusRing::show(const Node* scope) {
    const std::vector<MenuItem*> items = focusableItems(scope);
    if (items.empty()) return false;
    m_shown = true;
    if (std::find(items.begin(), items.end(), m_item.get()) == items.end()) {
        // Where the focus starts: the lowest focus order, screen order among equals.
        MenuItem* first = *std::min_element(items.begin(), items.end(), [](const MenuItem* l, const MenuItem* r) {
            return l->getFocusOrder() < r->getFocusOrder();
        });
        focus(first);
    } else {
        placeRing();
    }
    return true;
}

void FocusRing::move(FocusMove direction, const Node* scope) {
    // Keys in use and the focused item gone (a scene came in this very step): start from the first.
    refresh(scope);
    const bool wasShown = focused(scope) != nullptr;
    if (!show(scope) || !wasShown) return;
    const std::vector<MenuItem*> items = focusableItems(scope);
    const Vec2 axis = direction == FocusMove::Up     ? Vec2(0, 1)
                      : direction == FocusMove::Down ? Vec2(0, -1)
                      : direction == FocusMove::Left ? Vec2(-1, 0)
                                                     : Vec2(1, 0);
    // The nearest row (or column) that way first, then the item closest across within it; with
    // nothing that way, Up and Down wrap round to the far row (Left and Right stay).
    const bool vertical = direction == FocusMove::Up || direction == FocusMove::Down;
    MenuItem* best = pick(items, m_item.get(), axis, false);
    if (!best && vertical) best = pick(items, m_item.get(), axis, true);
    if (!best) return;
    focus(best);
}

void FocusRing::hide() {
    m_shown = false;
    if (m_ring) m_ring->removeFromParent();
    m_item.reset();
}

void FocusRing::refresh(const Node* scope) {
    if (!m_shown) return;
    if (focused(scope)) {
        placeRing();
        return;
    }
    // The focused item left (a popup opened or closed, the scene changed): start again there.
    if (m_ring) m_ring->removeFromParent();
    m_item.reset();
    if (!show(scope)) {
        // Nothing to focus now (a transition, a game without popup): keep the mode for later.
        m_shown = true;
    }
}

void FocusRing::reset() {
    if (m_ring) m_ring->removeFromParent();
    m_ring.reset();
    m_item.reset();
    m_shown = false;
}

void FocusRing::focus(MenuItem* item) {
    m_item.reset(item);
    placeRing();
}

void FocusRing::placeRing() {
    MenuItem* item = m_item.get();
    if (!item) return;
    const AffineTransform t = item->nodeToWorldTransform();
    const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    if (sx <= 0.0f || sy <= 0.0f) return;
    const Size size = item->getContentSize();
    // Rebuilt only when the item or its size on screen changed.
    const Vec2 key(size.width * sx, size.height * sy);
    if (m_ring && m_ring->getParent() == item && m_ringKey == key) return;
    if (m_ring) m_ring->removeFromParent();
    m_ring.reset(Node::create());
    if (!m_ring) return;
    const float gx = kGap / sx, gy = kGap / sy;
    addFrame(m_ring.get(), kLineColour, -gx, -gy, size.width + 2 * gx, size.height + 2 * gy, kLine / sx, kLine / sy);
    const float ox = (kGap + kLine) / sx, oy = (kGap + kLine) / sy;
    addFrame(m_ring.get(), kGlowColour, -ox, -oy, size.width + 2 * ox, size.height + 2 * oy, kGlow / sx, kGlow / sy);
    item->addChild(m_ring.get(), kRingZ);
    m_ringKey = key;
}

}  // namespace eng
