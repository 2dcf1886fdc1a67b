// Instant actions: call-backs (which retain the object they call), hide, show, remove self.
#pragma once

#include <functional>

#include "actions/Action.h"
#include "base/Ref.h"
#include "math/Geometry.h"

namespace eng {

class Node;

// Calls a function. 'keepAlive' (optional) is retained until the action is released.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn, Ref* keepAlive = nullptr);
    template <class T>
    static CallFunc* create(T* target, void (T::*fn)()) {
        return create([target, fn]() { (target->*fn)(); }, target);
    }
    ~CallFunc() override;
    void update(float t) override;
    CallFunc* clone() const override;
private:
    std::function<void()> m_fn;
    Ref* m_keepAlive = nullptr;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn, Ref* keepAlive = nullptr);
    template <class T>
    static CallFuncN* create(T* target, void (T::*fn)(Node*)) {
        return create([target, fn](Node* n) { (target->*fn)(n); }, target);
    }
    ~CallFuncN() override;
    void update(float t) override;
    CallFuncN* clone() const override;
private:
    std::function<void(Node*)> m_fn;
    Ref* m_keepAlive = nullptr;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
};

// Removes the target from its parent with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
private:
    Vec2 m_position;
};

}  // namespace eng
