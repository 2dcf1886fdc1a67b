// Layers: window-sized containers placed by their lower-left corner. Touch and back-key
// registration follow the running scene: on entering when enabled, always dropped on exit.
#include "scene/Layer.h"

#include "input/KeyDispatcher.h"
#include "input/TouchDispatcher.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace eng {

Layer::Layer() {
    m_ignoreAnchorForPosition = true;
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

Layer* Layer::create() {
    auto* l = new Layer();
    // init() can report failure, which the constructor cannot. A failed layer was never
    // autoreleased, so it is deleted directly; a good one belongs to the pool, and the caller must
    // retain it or add it to a parent before the next drain.
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Repeating the current value ends here, so a running layer is not registered a second time.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // Outside the running scene only the flag changes; onEnter acts on it later.
    if (!m_running) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::instance().removeDelegate(this);
    }
}

void Layer::registerWithTouchDispatcher() { TouchDispatcher::instance().addTargetedDelegate(this, 0, false); }

// Claims nothing by default, so enabling touch has no visible effect until a subclass overrides
// this.
bool Layer::touchBegan(Touch*) { return false; }
void Layer::touchMoved(Touch*) {}
void Layer::touchEnded(Touch*) {}
void Layer::touchCancelled(Touch*) {}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    if (!m_running) return;
    if (enabled) {
        KeyDispatcher::instance().addDelegate(this);
    } else {
        KeyDispatcher::instance().removeDelegate(this);
    }
}

void Layer::keyBackClicked() {}

void Layer::onEnter() {
    // The layer registers before Node::onEnter brings in its children, so a parent layer reaches
    // the dispatchers ahead of the layers inside it.
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) KeyDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Removed without looking at the flags, which keep their values, so a layer that enters again
    // registers again.
    TouchDispatcher::instance().removeDelegate(this);
    KeyDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init() sets the window size, so the requested size has to be set after it.
    if (!Layer::init()) return false;
    m_color = Color3B(color.r, color.g, color.b);
    // The alpha becomes the node's opacity, so it fades together with the parents: 128 under a
    // parent at 128 reaches draw() as 64.
    m_opacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (opacity == 0) return;
    float w = m_contentSize.width, h = m_contentSize.height;
    // Corner order is what addQuad expects: bottom left, bottom right, top left, top right. Each
    // corner is transformed by itself, so rotation is kept.
    Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(w, 0)), nodeToWorld.apply(Vec2(0, h)),
                       nodeToWorld.apply(Vec2(w, h))};
    // The alpha is the combined opacity passed in; m_opacity alone would ignore the parents' fade.
    Renderer::instance().addQuad(nullptr, BlendFunc{}, corners, 0.0f, 0.0f, 1.0f, 1.0f,
                                 Color4B(m_color.r, m_color.g, m_color.b, opacity));
}

}  // namespace eng
