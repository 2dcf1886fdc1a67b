// The back key, delivered to every keypad-enabled layer of the running scene (also while paused),
// but not while a scene transition runs.
#pragma once

#include <vector>

namespace eng {

class Layer;

class KeyDispatcher {
public:
    static KeyDispatcher& instance();
    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    void removeAllDelegates();
    void dispatchBackClicked();

private:
    std::vector<Layer*> m_layers;
};

}  // namespace eng
