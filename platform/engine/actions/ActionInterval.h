// The timed actions the game uses: moves, jumps, curves, scaling, rotation, fades, delays,
// sequences, repeats, parallel groups and frame animation.
#pragma once

#include <initializer_list>
#include <vector>

#include "actions/Action.h"
#include "math/Geometry.h"

namespace eng {

// Defines actions that act on a node over time. ActionManager calls startWithTarget when an action
// is added, then step on each update until isDone holds, and stop at the end. The simple actions
// override update(t), while the containers override step to run other actions. What an action
// records at its start lives in the object itself, so one object serves one node at a time, and a
// second node needs a clone.
class Animation;
class SpriteFrame;

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
protected:
    Vec2 m_delta, m_start, m_previous;
};

// There is no update here, so MoveBy's update moves the node. The distance to m_end depends on
// where the node stands, which is known only at startWithTarget: from (10, 0) to (50, 0) it is
// (40, 0).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
private:
    Vec2 m_end;
};

class JumpBy : public ActionInterval {
public:
    // height may be negative; jumps may be 0 (then it only moves by delta).
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
private:
    Vec2 m_delta, m_start, m_previous;
    float m_height = 0;
    int m_jumps = 0;
};

// The curve's first point is absent because it is m_start, kept by the action. Halfway along a
// cubic Bezier the start and end weigh 1/8 each and the control points 3/8 each, so they pull the
// curve without normally lying on it.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Cubic Bezier to absolute points.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
private:
    BezierConfig m_config;
    Vec2 m_start;
};

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
protected:
    float m_deltaX = 1, m_deltaY = 1, m_startX = 1, m_startY = 1;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
private:
    float m_endX = 1, m_endY = 1, m_startX = 1, m_startY = 1;
};

// Degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
private:
    float m_delta = 0, m_start = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
private:
    float m_end = 0, m_start = 0, m_diff = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
protected:
    // A difference of two opacities does not fit this type: 0 - 255 would wrap to 1, so it has to
    // be worked out in a wider, signed type.
    std::uint8_t m_to = 0, m_from = 255;
};

// The fade itself is FadeTo's startWithTarget and update; clone is overridden so that a copy keeps
// its type.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    // The node is left untouched, but the inherited step and isDone still apply, so the duration
    // holds back whatever follows in a Sequence.
    void update(float) override {}
    DelayTime* clone() const override;
};

// Runs the actions one after the other. Any number of actions (nullptrs are skipped).
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // Also takes a trailing nullptr, as in null-terminated lists.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void step(float dt) override;
    bool isDone() const override;
    Sequence* clone() const override;
    void prefetchStep() const override;
private:
    static Sequence* make(FiniteTimeAction* const* first, FiniteTimeAction* const* last);
    static constexpr std::size_t kInline = 3;
    FiniteTimeAction* const* list() const { return m_count <= kInline ? m_inline : m_more.data(); }
    FiniteTimeAction* at(std::size_t i) const { return i < m_count ? list()[i] : nullptr; }
    // What a step reads comes first, in the action's first cache line; the list (kept in the
    // object when short) is read only when one action hands over to the next, and the step
    // before that hand-over has the manager's prefetch ask for it and for the next action.
    bool m_started = false;
    bool m_handOverSoon = false;  // the next step probably ends m_now (for prefetching only)
    float m_nowEnds = 0.0f;  // about where in the sequence's time m_now ends
    FiniteTimeAction* m_now = nullptr;   // the action at m_current; nullptr once past the last
    FiniteTimeAction* m_next = nullptr;  // the one after it
    std::size_t m_current = 0;
    std::size_t m_count = 0;
    FiniteTimeAction* m_inline[kInline] = {};
    std::vector<FiniteTimeAction*> m_more;  // all of them, when more than kInline
};

// Runs the actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // The inner actions advance here and update is not overridden, so driving a Spawn through
    // update alone would not reach m_actions.
    void step(float dt) override;
    bool isDone() const override;
    Spawn* clone() const override;
private:
    std::vector<FiniteTimeAction*> m_actions;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Repeat* clone() const override;
private:
    FiniteTimeAction* m_inner = nullptr;
    // Unsigned, so a negative count passed to create turns into a huge one: -1 becomes 4294967295
    // with 32 bits.
    unsigned m_times = 0;
    unsigned m_done = 0;
    bool m_running = false;
};

// Derives from Action, not FiniteTimeAction, so it cannot be passed to Sequence, Spawn or Repeat,
// which need actions that end.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // ActionManager therefore does not retire it by itself; it runs until something removes it.
    bool isDone() const override { return false; }
private:
    FiniteTimeAction* m_inner = nullptr;
};

// Shows the frames of an animation on a sprite; ends on the last frame unless the animation asks
// to restore the original one.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return m_animation; }
private:
    Animation* m_animation = nullptr;
    SpriteFrame* m_original = nullptr;
    // -1 matches no frame index, so even frame 0 counts as a change.
    int m_lastIndex = -1;
};

}  // namespace eng
