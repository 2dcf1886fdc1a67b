// The back key: every keypad-enabled layer of the running scene hears it, in registration order.
// Layers are retained while registered; the walk uses a retained snapshot so handlers may open or
// close popups (and so register or unregister layers) while it runs. Like new touches, the key is
// dropped while a transition runs: a popup it opened (pausing the director) would freeze the
// transition, and the held-back touches could never close the popup.
#include "input/KeyDispatcher.h"

#include <algorithm>

#include "scene/Director.h"
#include "scene/Layer.h"

namespace eng {

KeyDispatcher& KeyDispatcher::instance() {
    static KeyDispatcher* d = new KeyDispatcher();
    return *d;
}

void KeyDispatcher::addDelegate(Layer* layer) {
    if (!layer || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end()) return;
    layer->retain();
    m_layers.push_back(layer);
}

void KeyDispatcher::removeDelegate(Layer* layer) {
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end()) return;
    m_layers.erase(it);
    layer->release();
}

void KeyDispatcher::removeAllDelegates() {
    std::vector<Layer*> all;
    all.swap(m_layers);
    for (Layer* l : all) l->release();
}

void KeyDispatcher::dispatchBackClicked() {
    if (Director::instance().isInTransition()) return;
    std::vector<Layer*> snap = m_layers;
    for (Layer* l : snap) l->retain();
    for (Layer* l : snap) {
        bool stillThere = std::find(m_layers.begin(), m_layers.end(), l) != m_layers.end();
        if (stillThere && l->isRunning()) l->keyBackClicked();
    }
    for (Layer* l : snap) l->release();
}

}  // namespace eng
