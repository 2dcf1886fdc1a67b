// The scene-graph node. Children are kept sorted by (z, order of addition) lazily; every walk over
// children (enter, exit, cleanup, drawing) runs over a retained snapshot so that call-backs may add
// or remove nodes, the walking node included, while it goes on.
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Log.h"
#include "input/Touch.h"
#include "scene/Scheduler.h"

namespace eng {

namespace {
std::size_t g_liveNodes = 0;
std::size_t g_peakNodes = 0;
std::size_t g_createdNodes = 0;
// Raised for each child added or reordered, under whatever parent; it settles the order of
// siblings with equal z.
unsigned g_arrival = 0;

constexpr std::size_t kSnapshotReserve = 8192;

// The children as they are now, each retained until the snapshot goes away. The snapshots of
// nested walks share one stack that only grows, so a steady frame's walks allocate nothing.
std::vector<Node*>& snapshotStack() {
    // Never destroyed: nodes may outlive statics. Room from the start for the heaviest battle's
    // walks (under 2,000 nodes), so that even a battle's new peak takes no reallocation.
    static auto* stack = [] {
        auto* v = new std::vector<Node*>();
        v->reserve(kSnapshotReserve);
        return v;
    }();
    return *stack;
}

class ChildSnapshot {
public:
    // Takes a list without null entries, as getChildren() returns it. Snapshots must be destroyed
    // in the reverse order of their creation, which block scope ensures.
    explicit ChildSnapshot(const std::vector<Node*>& children) : m_begin(snapshotStack().size()) {
        std::vector<Node*>& stack = snapshotStack();
        // Grown by doubling what it holds at most: inserting alone grows by what is inserted when
        // the stack is nearly empty, so a list gaining one child a frame would reallocate each frame.
        if (stack.size() + children.size() > stack.capacity())
            stack.reserve(std::max(stack.capacity() * 2, stack.size() + children.size()));
        stack.insert(stack.end(), children.begin(), children.end());
        m_size = children.size();
        // Retaining keeps a child's memory valid but not its place in the tree, so walks that call
        // back must still check m_parent.
        for (std::size_t i = 0; i < m_size; ++i) stack[m_begin + i]->retain();
    }
    ~ChildSnapshot() {
        // Popped before each release: a node freed here may take its own snapshots above ours.
        std::vector<Node*>& stack = snapshotStack();
        while (stack.size() > m_begin) {
            Node* n = stack.back();
            stack.pop_back();
            n->release();
        }
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    std::size_t size() const { return m_size; }
    // Read through the stack each time: nested snapshots may move its storage.
    Node* operator[](std::size_t i) const { return snapshotStack()[m_begin + i]; }

private:
    // An index, not a pointer, because the shared stack may be reallocated.
    std::size_t m_begin;
    std::size_t m_size = 0;
};

std::uint8_t combineOpacity(std::uint8_t own, std::uint8_t parent) {
    // Adding 127 rounds to the nearest value: 128 with 128 gives 16511 / 255 = 64. With 255 on one
    // side the other comes through unchanged.
    return std::uint8_t((unsigned(own) * unsigned(parent) + 127) / 255);
}
}  // namespace

Node::Node() {
    ++g_liveNodes;
    ++g_createdNodes;
    g_peakNodes = std::max(g_peakNodes, g_liveNodes);
}

Node::~Node() {
    // Scheduled updates capture a bare pointer to this node, so they must be gone before its
    // memory is.
    Scheduler::instance().unscheduleAllForTarget(this);
    std::vector<Node*> children;
    // Moved out first, so code that runs while the children are released finds an empty list.
    children.swap(m_children);
    m_childHoles = 0;
    m_tagIndex.clear();
    for (Node* c : children) {
        if (!c) continue;
        // A child held elsewhere outlives this node and must not keep a pointer to it.
        c->m_parent = nullptr;
        c->release();
    }
    --g_liveNodes;
}

Node* Node::create() {
    Node* n = new Node();
    if (n->init()) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

bool Node::init() { return true; }

std::size_t Node::liveNodeCount() { return g_liveNodes; }
std::size_t Node::peakNodeCount() { return g_peakNodes; }
void Node::resetPeakNodeCount() { g_peakNodes = g_liveNodes; }
std::size_t Node::createdNodeCount() { return g_createdNodes; }

// ---- children

void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->m_parent) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    if (child == this) return;
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = ++g_arrival;
    // Holes are closed here only once they are half the list, or when the last child is one (its
    // z is read below): a list of thousands losing and gaining some each step is not compacted
    // each step (walks close the holes first in any case).
    if (m_childHoles * 2 > m_children.size() || (!m_children.empty() && !m_children.back())) compactChildren();
    // The newest child sorts last among equal z: appended after a sorted list whose last z is not
    // greater, the list stays sorted (bullets join their batch every frame; no re-sort for them).
    if (!m_children.empty() && m_children.back()->m_zOrder > zOrder) m_childrenDirty = true;
    child->m_indexInParent = m_children.size();
    m_children.push_back(child);
    if (tag != kNodeTagInvalid) m_tagIndex.add(tag, child);
    childWasAdded(child);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    std::size_t at = child->m_indexInParent;
    if (at >= m_children.size() || m_children[at] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) return;
        at = std::size_t(it - m_children.begin());
    }
    if (cleanup) {
        // The clean-up below looks the child up in both indexes and reads the child's list of
        // children and its index by tag (its second and third lines): all are asked for at once.
        Scheduler::instance().prefetchEntriesOf(child);
        ActionManager::instance().prefetchEntriesOf(child);
        __builtin_prefetch(reinterpret_cast<const char*>(child) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(child) + 128);
    }
    m_children[at] = nullptr;
    ++m_childHoles;
    if (child->m_tag != kNodeTagInvalid) m_tagIndex.remove(child->m_tag, child);
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list and the tag index are emptied before any call-back runs, so a child added from one
    // of them lands in the fresh list and stays.
    children.swap(m_children);
    m_childHoles = 0;
    m_tagIndex.clear();
    for (Node* c : children) {
        if (!c) continue;
        if (c->m_running) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (cleanup) c->cleanup();
        c->m_parent = nullptr;
        c->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // May free this node when the parent held the last reference, so callers must not touch it
    // afterwards.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::compactChildren() const {
    if (m_childHoles == 0) return;
    std::size_t kept = 0;
    // Works in place, since the write position never passes the read position. [A, null, C, D]
    // becomes [A, C, D] with indices 0, 1, 2; the order, and so any sorting, is kept.
    for (Node* c : m_children) {
        if (!c) continue;
        c->m_indexInParent = kept;
        m_children[kept++] = c;
    }
    m_children.resize(kept);
    m_childHoles = 0;
}

void Node::sortChildrenIfNeeded() const {
    // Needed even when the order is clean: the comparison below and the callers read every entry
    // without a null check.
    compactChildren();
    if (!m_childrenDirty) return;
    // std::sort may swap equal elements, so the arrival number decides between children of equal
    // z.
    std::sort(m_children.begin(), m_children.end(), [](const Node* l, const Node* r) {
        if (l->m_zOrder != r->m_zOrder) return l->m_zOrder < r->m_zOrder;
        return l->m_orderOfArrival < r->m_orderOfArrival;
    });
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->m_indexInParent = i;
    m_childrenDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    TagIndex::Entry* e = nullptr;
    // Pools look their tags up in ascending order, each time reading the child found: the child
    // a few tags on is asked for now, so that thousands of look-ups do not wait on each in turn.
    constexpr int kTagsAhead = 8;
    if (tag >= 0 && tag <= INT_MAX - kTagsAhead)
        if (const TagIndex::Entry* ahead = m_tagIndex.find(tag + kTagsAhead); ahead && ahead->node) {
            __builtin_prefetch(ahead->node);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead->node) + 64);
        }
    if (tag != kNodeTagInvalid) {
        e = m_tagIndex.find(tag);
        if (!e) return nullptr;
        if (e->node) return e->node;
    }
    // Shared tags (or the untagged): the first in drawing order, found by a walk; a tag left to
    // one child after sharing remembers it again.
    sortChildrenIfNeeded();
    for (Node* c : m_children)
        if (c->m_tag == tag) {
            if (e && e->count == 1) e->node = c;
            return c;
        }
    return nullptr;
}

void Node::setTag(int tag) {
    if (tag == m_tag) return;
    if (m_parent) {
        // The parent's index is updated while m_tag still holds the old value. Without a parent
        // there is nothing to update, as addChild files the tag later.
        if (m_tag != kNodeTagInvalid) m_parent->m_tagIndex.remove(m_tag, this);
        if (tag != kNodeTagInvalid) m_parent->m_tagIndex.add(tag, this);
    }
    m_tag = tag;
}

const std::vector<Node*>& Node::getChildren() const {
    // The result is sorted and free of holes, but it is the live list: code that may add or remove
    // children during a walk needs a ChildSnapshot of it.
    sortChildrenIfNeeded();
    return m_children;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh arrival number puts the child last among its equals even if z is unchanged: with A,
    // B, C all at 0, reorderChild(A, 0) draws B, C, A.
    child->m_orderOfArrival = ++g_arrival;
    m_childrenDirty = true;
}

void Node::setZOrder(int z) {
    if (m_parent) {
        // Goes through the parent so that its list is marked for sorting; a bare assignment would
        // leave the drawing order stale.
        m_parent->reorderChild(this, z);
    } else {
        m_zOrder = z;
    }
}

// ---- transform

void Node::setPosition(const Vec2& p) { m_position = p; }
void Node::setAnchorPoint(const Vec2& a) { m_anchorPoint = a; }
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorForPosition = ignore; }
void Node::setContentSize(const Size& s) { m_contentSize = s; }
void Node::setRotation(float degrees) {
    m_rotation = degrees;
    // Sine and cosine are stored with the angle, so trigonometry is paid for only when it is set;
    // all three fields must change together. Zero degrees keeps exactly 1 and 0, free of rounding.
    m_rotationCos = 1.0f;
    m_rotationSin = 0.0f;
    if (degrees != 0.0f) {
        const float r = degrees * float(M_PI) / 180.0f;
        m_rotationCos = std::cos(r);
        m_rotationSin = std::sin(r);
    }
}
void Node::setScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
}

bool Node::isVisibleInTree() const {
    // One hidden ancestor is enough, just as visit() stops at a hidden node. Opacity plays no
    // part.
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own transform applies first, then each parent's going outwards. With plain shifts
    // of (10, 0) inside (100, 50), the local origin lands on (110, 50).
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // Given in the parent's space and taken from this node's own size; children that reach outside
    // it are not counted.
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

// ---- life cycle

void Node::onEnter() {
    m_running = true;
    // The scheduler and the action manager keep the flag with the node's entries.
    Scheduler::instance().setTargetRunning(this, true);
    ActionManager::instance().setTargetRunning(this, true);
    ChildSnapshot snap(getChildren());
    for (std::size_t i = 0; i < snap.size(); ++i) {
        Node* c = snap[i];
        if (c->m_parent == this && !c->m_running) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot snap(getChildren());
    for (std::size_t i = 0; i < snap.size(); ++i) {
        Node* c = snap[i];
        if (c->m_parent == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snap(getChildren());
    for (std::size_t i = 0; i < snap.size(); ++i) {
        Node* c = snap[i];
        if (c->m_parent == this) c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    m_running = false;
    Scheduler::instance().setTargetRunning(this, false);
    ActionManager::instance().setTargetRunning(this, false);
    ChildSnapshot snap(getChildren());
    for (std::size_t i = 0; i < snap.size(); ++i) {
        Node* c = snap[i];
        if (c->m_parent == this && c->m_running) c->onExit();
    }
}

void Node::cleanup() {
    // Covers the whole subtree, running or not; the children stay attached.
    stopAllActions();
    unscheduleAllSelectors();
    if (m_children.empty()) return;
    ChildSnapshot snap(getChildren());
    for (std::size_t i = 0; i < snap.size(); ++i) snap[i]->cleanup();
}

// ---- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // The call-back holds only a bare pointer, so the update must be unscheduled before the node
    // dies; cleanup() and the destructor both do it.
    Scheduler::instance().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::update(float dt) { (void)dt; }

void Node::unscheduleAllSelectors() { Scheduler::instance().unscheduleAllForTarget(this); }

void Node::scheduleCallback(const ScheduleKey& key, std::function<void(float)> fn, float interval, unsigned repeat,
                            float delay) {
    Scheduler::instance().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::unscheduleCallback(const ScheduleKey& key) { Scheduler::instance().unschedule(this, key); }

bool Node::isCallbackScheduled(const ScheduleKey& key) const { return Scheduler::instance().isScheduled(this, key); }

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    ActionManager::instance().addAction(action, this);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }

void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return ActionManager::instance().numberOfRunningActionsInTarget(this);
}

// ---- drawing

void Node::visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!m_visible) return;
    AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    std::uint8_t opacity = combineOpacity(m_opacity, parentOpacity);
    // Leaves skip the snapshot and the retain. A list holding nothing but holes takes the longer
    // way, where getChildren() closes them.
    if (m_children.empty()) {
        draw(world, opacity);
        return;
    }
    // A call-back during the walk may take this node out of its parent and drop the last outside
    // reference.
    retain();
    {
        ChildSnapshot snap(getChildren());
        std::size_t i = 0;
        // The snapshot is sorted, so one index splits it: children at -1, 0 and 2 give -1 behind,
        // then this node, then 0 and 2 on top.
        for (; i < snap.size() && snap[i]->m_zOrder < 0; ++i)
            if (Node* c = snap[i]; c->m_parent == this) c->visit(world, opacity);
        draw(world, opacity);
        for (; i < snap.size(); ++i)
            if (Node* c = snap[i]; c->m_parent == this) c->visit(world, opacity);
    }
    // May delete this node, so it comes last, after the inner block has let go of the snapshot.
    release();
}

void Node::draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    (void)nodeToWorld;
    (void)opacity;
}

}  // namespace eng
