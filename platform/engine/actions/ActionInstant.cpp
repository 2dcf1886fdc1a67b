// Instant actions: call-backs (holding the object they call until they are destroyed), visibility,
// removal of the target and placement.
#include "actions/ActionInstant.h"

#include "scene/Node.h"

namespace eng {

namespace {
// Each action here does its work in update, which ActionInstant::step calls with 1 after marking
// the action done. The create functions pass new objects through finish, which autoreleases them,
// so a caller that keeps one must retain it. Clones are made by create from the stored arguments
// and start without a target.
template <class T>
T* finish(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> fn, Ref* keepAlive) {
    auto* a = new CallFunc();
    a->m_fn = std::move(fn);
    a->m_keepAlive = keepAlive;
    // The member-function overload captures a raw object pointer in the function; this reference
    // keeps that object alive until the destructor releases it.
    if (keepAlive) keepAlive->retain();
    return finish(a);
}

CallFunc::~CallFunc() {
    if (m_keepAlive) m_keepAlive->release();
}

void CallFunc::update(float) {
    if (m_fn) m_fn();
}

CallFunc* CallFunc::clone() const { return create(m_fn, m_keepAlive); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn, Ref* keepAlive) {
    auto* a = new CallFuncN();
    a->m_fn = std::move(fn);
    a->m_keepAlive = keepAlive;
    if (keepAlive) keepAlive->retain();
    return finish(a);
}

CallFuncN::~CallFuncN() {
    if (m_keepAlive) m_keepAlive->release();
}

void CallFuncN::update(float) {
    if (m_fn) m_fn(m_target);
}

CallFuncN* CallFuncN::clone() const { return create(m_fn, m_keepAlive); }

Hide* Hide::create() { return finish(new Hide()); }
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }

Show* Show::create() { return finish(new Show()); }
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}
Show* Show::clone() const { return create(); }

RemoveSelf* RemoveSelf::create() { return finish(new RemoveSelf()); }
void RemoveSelf::update(float) {
    // The action holds its own reference to the target, so the node outlives its removal even when
    // the parent held the only other one.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}
RemoveSelf* RemoveSelf::clone() const { return create(); }

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->m_position = position;
    return finish(a);
}
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}
Place* Place::clone() const { return create(m_position); }

}  // namespace eng
