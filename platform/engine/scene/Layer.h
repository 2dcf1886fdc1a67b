// Layers: containers that can take targeted touches and the back key. Every scene layer, manager,
// unit and popup of the game is one. LayerColor fills its rectangle with a colour.
#pragma once

#include "scene/Node.h"

namespace eng {

class Touch;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Touch: when enabled, the layer registers while it is in the running scene.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Default: targeted, priority 0, not swallowing. Override to choose priority and swallowing
    // (call TouchDispatcher::instance().addTargetedDelegate(this, priority, swallows)).
    virtual void registerWithTouchDispatcher();
    // Return true to claim the touch: its moves, end and cancel then come here.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);

    // Back key: delivered to enabled layers of the running scene, also while the director is paused.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void keyBackClicked();
    // Keyboard and pad stand-ins for a modal popup's buttons, asked by a desktop host for the
    // topmost popup only: true when the popup acted. Cancel presses its cancel or return button;
    // pause is the pause key pressed again on the pause popup.
    virtual bool keyCancelClicked() { return false; }
    virtual bool keyPauseClicked() { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create(const Color4B& color);  // window-sized
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
