// Scene transitions. The transition is the running scene while it lasts; the incoming scene runs
// from the start (it updates and takes input), the outgoing one no longer runs but is still drawn.
// Progress advances with the logic steps, so a paused director holds a transition still.
#include "scene/Transition.h"

#include "scene/Director.h"

namespace eng {

namespace {
AffineTransform translated(const AffineTransform& parent, float dx, float dy) {
    AffineTransform shift;
    shift.tx = dx;
    shift.ty = dy;
    return shift.concat(parent);
}

template <class T>
T* makeTransition(float duration, Scene* scene) {
    auto* t = new T();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}
}  // namespace

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    scene->retain();
    m_inScene = scene;
    m_duration = duration > 0.0f ? duration : 0.0f;
    return true;
}

TransitionScene::~TransitionScene() {
    if (m_inScene) {
        if (!m_finished) m_inScene->cleanup();
        m_inScene->release();
    }
    if (m_outScene) {
        m_outScene->cleanup();
        m_outScene->release();
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_inScene && !m_inScene->isRunning()) m_inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Until the transition has handed it over, the incoming scene leaves with it.
    if (!m_finished && m_inScene && m_inScene->isRunning()) m_inScene->onExit();
}

void TransitionScene::step(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed >= m_duration) finish();
}

void TransitionScene::finish() { m_finished = true; }

void TransitionScene::visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!m_visible) return;
    float progress = m_duration > 0.0f ? m_elapsed / m_duration : 1.0f;
    if (progress > 1.0f) progress = 1.0f;
    drawScenes(progress, nodeToParentTransform().concat(parentToWorld), parentOpacity);
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return makeTransition<TransitionSlideInL>(duration, scene);
}

void TransitionSlideInL::drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) {
    float width = Director::instance().getWinSize().width;
    if (m_outScene) m_outScene->visit(parentToWorld, opacity);
    m_inScene->visit(translated(parentToWorld, -width * (1.0f - progress), 0.0f), opacity);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return makeTransition<TransitionSlideInR>(duration, scene);
}

void TransitionSlideInR::drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) {
    float width = Director::instance().getWinSize().width;
    if (m_outScene) m_outScene->visit(parentToWorld, opacity);
    m_inScene->visit(translated(parentToWorld, width * (1.0f - progress), 0.0f), opacity);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return makeTransition<TransitionCrossFade>(duration, scene);
}

void TransitionCrossFade::drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) {
    // The incoming scene underneath, the outgoing one fading out over it.
    m_inScene->visit(parentToWorld, opacity);
    if (m_outScene) {
        auto fade = std::uint8_t(float(opacity) * (1.0f - progress) + 0.5f);
        if (fade > 0) m_outScene->visit(parentToWorld, fade);
    }
}

}  // namespace eng
