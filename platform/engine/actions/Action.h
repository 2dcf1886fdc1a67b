// Actions: timed changes run on a node by the action manager. An action retains its target while
// it runs; a finished action is removed and released.
#pragma once

#include <climits>

#include "base/Ref.h"

namespace eng {

class Node;

constexpr int kActionTagInvalid = INT_MIN;

class Action : public Ref {
public:
    ~Action() override;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // t in 0..1 for timed actions.
    virtual void update(float t);
    // Asks for memory the next step reads beyond the action itself: the action manager calls it
    // a few entries before stepping the action, once the action itself has been asked for.
    virtual void prefetchStep() const {}

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;  // retained from the start until the action is destroyed
    int m_tag = kActionTagInvalid;
    bool m_stopped = false;    // stop() was called since the last start
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // A fresh copy for repeats and sequences that run an action more than once.
    virtual FiniteTimeAction* clone() const = 0;

protected:
    float m_duration = 0.0f;
};

// Timed actions: a zero duration completes at the first step without dividing by zero.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};

// Instant actions complete at their first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;

protected:
    bool m_done = false;
};

}  // namespace eng
