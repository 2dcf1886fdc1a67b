// The scene-graph node: transform, children by z and tag, visibility, opacity and colour, and the
// node's own schedules and actions. Removal with clean-up ends the subtree's schedules and actions.
// The engine reads positions through the fields, never through accessors a subclass may hide.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "math/Geometry.h"
#include "scene/ScheduleKey.h"
#include "scene/TagIndex.h"

namespace eng {

class Action;
class Touch;

constexpr int kNodeTagInvalid = INT_MIN;  // the tag of a child added without one
constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init();

    // ---- children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Detaches at once (child counts and tag look-ups see it gone); a non-child is ignored.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // First child with the tag, in drawing order; nullptr when none.
    Node* getChildByTag(int tag) const;
    // The lowest tag in [0, limit) that no child has, or limit when all are taken: what unit
    // pools hand out, found without a look-up per tag.
    int lowestFreeChildTag(int limit) const { return m_tagIndex.lowestFree(limit); }
    // Children sorted by z-order, equal z in order of addition.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size() - m_childHoles; }
    Node* getParent() const { return m_parent; }
    // A Sprite (batch nodes draw sprites in their walk without asking the type system each time).
    bool isSprite() const { return m_isSprite; }
    void reorderChild(Node* child, int zOrder);

    // ---- transform
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their lower-left corner at their position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, m_scaleY); }
    void setScaleY(float sy) { setScale(m_scaleX, sy); }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Visible and every ancestor visible (hidden nodes take no touches).
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);
    int getTag() const { return m_tag; }
    // Re-files the node in its parent's index by tag.
    void setTag(int tag);
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // Axis-aligned box of the scaled, anchored, rotated content in the parent's space.
    Rect getBoundingBox() const;
    inline AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- life cycle (entering and leaving the running scene)
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops every action and schedule of this node and its subtree.
    virtual void cleanup();

    // ---- scheduling (runs only while the node is in the running scene and the director runs)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priority values update first; equal priorities in scheduling order.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Every 'interval' seconds (0 = every frame), repeat extra times (kRepeatForever), first
    // call after 'delay' when delay > 0, else after one interval. Scheduling a pair that is
    // already scheduled only updates its interval and keeps its countdown.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0.0f, unsigned repeat = kRepeatForever, float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        scheduleCallback(ScheduleKey::of(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleCallback(ScheduleKey::of(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isCallbackScheduled(ScheduleKey::of(fn));
    }
    // Lambda form, identified by name.
    void schedule(const std::string& name, std::function<void(float)> fn, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f) {
        scheduleCallback(ScheduleKey::named(name), std::move(fn), interval, repeat, delay);
    }
    void unschedule(const std::string& name) { unscheduleCallback(ScheduleKey::named(name)); }
    // Every timer of this node and its per-frame update.
    void unscheduleAllSelectors();

    void scheduleCallback(const ScheduleKey& key, std::function<void(float)> fn, float interval, unsigned repeat,
                          float delay);
    void unscheduleCallback(const ScheduleKey& key);
    bool isCallbackScheduled(const ScheduleKey& key) const;

    // ---- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- drawing
    // Draws this node and its subtree: children with z < 0, itself, the rest.
    virtual void visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    // Draws only this node's own content with its world transform.
    virtual void draw(const AffineTransform& nodeToWorld, std::uint8_t opacity);

    // Live nodes in the process and the largest number seen (for reports).
    static std::size_t liveNodeCount();
    static std::size_t peakNodeCount();
    static void resetPeakNodeCount();
    // Nodes made since the process started (benchmarks tell new nodes from other allocations).
    static std::size_t createdNodeCount();

protected:
    Node();
    void sortChildrenIfNeeded() const;
    // Closes the holes removals left, keeping the order.
    void compactChildren() const;
    virtual void childWasAdded(Node* child) { (void)child; }

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_rotation = 0.0f;
    // Of the rotation, taken when it is set: drawing a node needs no trigonometry.
    float m_rotationCos = 1.0f, m_rotationSin = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_visible = true;
    bool m_ignoreAnchorForPosition = false;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_zOrder = 0;
    int m_tag = kNodeTagInvalid;
    unsigned m_orderOfArrival = 0;
    void* m_userData = nullptr;
    Node* m_parent = nullptr;
    // A removal leaves a hole (nullptr) where the child was, found through the child's index:
    // removing one of thousands costs no search and no shift. Walks close the holes first.
    mutable std::vector<Node*> m_children;
    mutable std::size_t m_childHoles = 0;
    mutable std::size_t m_indexInParent = 0;  // where this node is in its parent's m_children
    mutable bool m_childrenDirty = false;
    // Tagged children (kNodeTagInvalid is not filed): getChildByTag without a walk.
    mutable TagIndex m_tagIndex;
    bool m_running = false;
    bool m_isSprite = false;
};

// Inline: batches take it for every sprite of every frame.
inline AffineTransform Node::nodeToParentTransform() const {
    const float ax = m_anchorPoint.x * m_contentSize.width, ay = m_anchorPoint.y * m_contentSize.height;
    float x = m_position.x, y = m_position.y;
    if (m_ignoreAnchorForPosition) {
        x += ax;
        y += ay;
    }
    // Clockwise degrees: a point straight up turns towards +x.
    const float c = m_rotationCos, s = m_rotationSin;
    AffineTransform t;
    t.a = c * m_scaleX;
    t.b = -s * m_scaleX;
    t.c = s * m_scaleY;
    t.d = c * m_scaleY;
    t.tx = x - (t.a * ax + t.c * ay);
    t.ty = y - (t.b * ax + t.d * ay);
    return t;
}

}  // namespace eng
