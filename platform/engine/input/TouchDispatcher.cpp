// Targeted touch dispatch. Handlers are kept sorted (priority, then newest first) and retained
// while registered. Every dispatch walks a snapshot and checks each handler is still registered, so
// handlers may register or unregister anyone, themselves included, from inside their call-backs.
#include "input/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "input/Touch.h"
#include "scene/Layer.h"

namespace eng {

struct TouchDispatcher::Handler {
    Layer* layer;
    int priority;
    bool swallows;
    unsigned sequence;
    // Ids of the touches this handler accepted in touchBegan; moves, ends and cancels go only to
    // handlers holding the id.
    std::set<int> claimed;
    bool removed = false;
    int refs = 1;  // the list's reference plus one per dispatch walking it
};

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher* d = new TouchDispatcher();
    return *d;
}

void TouchDispatcher::addTargetedDelegate(Layer* handler, int priority, bool swallows) {
    // Registering a layer again changes nothing: it keeps its first priority and swallow setting
    // until it is removed.
    if (!handler || isRegistered(handler)) return;
    handler->retain();
    auto* h = new Handler{handler, priority, swallows, ++m_sequence, {}};
    // Lower priority first; among equals the later registration goes first.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(),
                            [priority](const Handler* o) { return o->priority >= priority; });
    // Inserting before the first entry of equal or higher priority keeps the list sorted: with
    // -128, 0, 0 registered, a new 0 lands at index 1, ahead of the older two.
    m_handlers.insert(pos, h);
}

void TouchDispatcher::removeDelegate(Layer* handler) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [handler](const Handler* h) { return h->layer == handler; });
    if (it == m_handlers.end()) return;
    Handler* h = *it;
    m_handlers.erase(it);
    // A dispatch in progress may still hold this entry in its snapshot; the mark makes it skip the
    // layer, and the last unref frees the entry.
    h->removed = true;
    unref(h);
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<Handler*> all;
    // The list is emptied before any layer is released, so code run by a release sees no
    // half-removed handlers.
    all.swap(m_handlers);
    for (Handler* h : all) {
        h->removed = true;
        unref(h);
    }
    // Touches still down are dropped without a cancel call, since no handler is left to hear it.
    for (auto& [id, touch] : m_touches) touch->release();
    m_touches.clear();
}

bool TouchDispatcher::isRegistered(const Layer* handler) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(), [handler](const Handler* h) { return h->layer == handler; });
}

Layer* TouchDispatcher::topmostAt(int priority) const {
    for (const Handler* h : m_handlers) {
        if (h->priority == priority && h->layer->isRunning() && h->layer->isVisibleInTree()) return h->layer;
    }
    return nullptr;
}

void TouchDispatcher::unref(Handler* h) {
    if (--h->refs > 0) return;
    // The layer is released last, after the entry is gone, because that release may destroy the
    // layer and run further code.
    Layer* layer = h->layer;
    delete h;
    layer->release();
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::snapshot() {
    std::vector<Handler*> snap = m_handlers;
    // The extra reference keeps each entry, and through it its layer, alive until releaseSnapshot,
    // even if a callback unregisters it.
    for (Handler* h : snap) ++h->refs;
    return snap;
}

void TouchDispatcher::releaseSnapshot(std::vector<Handler*>& snap) {
    for (Handler* h : snap) unref(h);
    snap.clear();
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    // An id that is still down gets cancelled first, so its claimers are not left waiting for an
    // end. This happens even while dispatch is blocked.
    if (m_touches.count(id)) touchCancelled(id);
    // Only new touches are blocked; those already tracked still get their moves and ends.
    if (!m_dispatch) return;
    Touch* touch = Touch::create(id, location);
    touch->retain();
    m_touches[id] = touch;
    std::vector<Handler*> snap = snapshot();
    for (Handler* h : snap) {
        if (h->removed || !h->layer->isRunning()) continue;
        if (h->layer->touchBegan(touch)) {
            // A handler that unregistered itself inside the callback records no claim, yet its
            // swallow setting still hides the touch from later handlers.
            if (!h->removed) h->claimed.insert(id);
            if (h->swallows) break;
        }
    }
    releaseSnapshot(snap);
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    Touch* touch = it->second;
    touch->moveTo(location);
    std::vector<Handler*> snap = snapshot();
    for (Handler* h : snap)
        if (!h->removed && h->claimed.count(id)) h->layer->touchMoved(touch);
    releaseSnapshot(snap);
}

void TouchDispatcher::finishTouch(int id, const Vec2* location) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    Touch* touch = it->second;
    // Forgotten before the callbacks run, so a handler that cancels the same id again finds
    // nothing. The map's reference is kept until the release below.
    m_touches.erase(it);
    if (location) touch->moveTo(*location);
    std::vector<Handler*> snap = snapshot();
    for (Handler* h : snap) {
        // Erasing returns 0 for a handler that never claimed the id, so this both tests the claim
        // and ends it before the callback.
        if (h->removed || !h->claimed.erase(id)) continue;
        if (location) {
            h->layer->touchEnded(touch);
        } else {
            h->layer->touchCancelled(touch);
        }
    }
    releaseSnapshot(snap);
    touch->release();
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) { finishTouch(id, &location); }

void TouchDispatcher::touchCancelled(int id) { finishTouch(id, nullptr); }

}  // namespace eng
