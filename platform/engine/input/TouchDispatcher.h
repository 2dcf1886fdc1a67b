// Targeted touch dispatch. Handlers are asked in priority order (lower value first; equal
// priorities: the later registration first). A handler that claims a touch gets its moves and
// end; a swallowing claimer hides the touch from the handlers after it. Handlers may register
// and unregister (themselves included) while a touch is being dispatched.
#pragma once

#include <map>
#include <vector>

#include "math/Geometry.h"

namespace eng {

class Layer;
class Touch;

constexpr int kMenuTouchPriority = -128;

class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    void addTargetedDelegate(Layer* handler, int priority, bool swallows);
    void removeDelegate(Layer* handler);
    void removeAllDelegates();
    bool isRegistered(const Layer* handler) const;
    // The handler that sees touches first among those of 'priority' whose layer is on screen
    // (running and visible along its parents), or nullptr: modal popups register at the lowest.
    Layer* topmostAt(int priority) const;

    // The host feeds touches (design coordinates) here; they are delivered at once.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id);
    // Blocked while a scene transition runs.
    void setDispatchEvents(bool on) { m_dispatch = on; }
    bool isDispatchEvents() const { return m_dispatch; }

private:
    struct Handler;
    // Handlers are reference counted by the list and by every dispatch walking a snapshot.
    void unref(Handler* h);
    std::vector<Handler*> snapshot();
    void releaseSnapshot(std::vector<Handler*>& snap);
    // Ends (location given) or cancels (nullptr) a touch for the handlers that claimed it.
    void finishTouch(int id, const Vec2* location);

    std::vector<Handler*> m_handlers;
    std::map<int, Touch*> m_touches;
    bool m_dispatch = true;
    unsigned m_sequence = 0;
};

}  // namespace eng
