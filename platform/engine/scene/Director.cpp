// The director: owns the running scene, applies scene replacements at the start of a step, runs
// the scheduler, the actions and any transition unless paused, and draws. reset() returns the
// whole engine to its first state for tests.
#include "scene/Director.h"

#include "actions/ActionManager.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "events/NotificationCenter.h"
#include "input/KeyDispatcher.h"
#include "input/TouchDispatcher.h"
#include "particles/ParticleSystemQuad.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "scene/Transition.h"
#include "scene/View.h"
#include "sprites/Animation.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "ui/FocusRing.h"

namespace eng {

namespace {
// Takes a scene out of the running tree and drops the director's reference.
void retireScene(Scene* scene) {
    if (!scene) return;
    // A scene that has already left the tree, such as the outgoing one of a transition, skips the
    // exit call-backs so that it does not get them twice. Cleanup and the release are owed in both
    // cases.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}
}  // namespace

Director& Director::instance() {
    static Director* d = new Director();
    return *d;
}

View& Director::getView() const { return View::instance(); }

Size Director::getWinSize() const { return View::instance().getDesignResolutionSize(); }

Size Director::getVisibleSize() const { return View::instance().getVisibleSize(); }

Vec2 Director::getVisibleOrigin() const { return View::instance().getVisibleOrigin(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // Only a first scene enters at once. With one already running the request becomes a
    // replacement and waits for the next stepLogic.
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_runningScene = scene;
    m_ended = false;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Retained before the earlier request is released, so asking twice for the same scene cannot
    // free it in between. Of several requests made before a step only the last counts; the others
    // are released without entering.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::pause() { m_paused = true; }

void Director::resume() { m_paused = false; }

void Director::end() {
    m_ended = true;
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    Scene* old = m_runningScene;
    // Cleared before the scene is retired, so its exit call-backs already see an ended director
    // with no running scene.
    m_runningScene = nullptr;
    retireScene(old);
    TouchDispatcher::instance().setDispatchEvents(true);
}

Scene* Director::promoteTransition(TransitionScene* t) {
    t->m_finished = true;
    Scene* in = t->m_inScene;
    // This reference becomes the director's own; it is taken before the transition is released,
    // which may drop the transition's hold on the scene.
    in->retain();
    Scene* out = t->m_outScene;
    // Takes back the reference that setNextScene parked here; retireScene below releases it.
    t->m_outScene = nullptr;
    if (t->isRunning()) t->onExit();
    t->release();
    retireScene(out);
    in->onEnterTransitionDidFinish();
    TouchDispatcher::instance().setDispatchEvents(true);
    return in;
}

void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Emptied before any call-back runs, so a replaceScene made from onEnter or onExit is kept for
    // the next step.
    m_nextScene = nullptr;
    // A transition still under way is finished on the spot. If C is requested while A changes to
    // B, A and the transition are retired first, and B is then the scene that C replaces.
    if (auto* running = dynamic_cast<TransitionScene*>(m_runningScene)) m_runningScene = promoteTransition(running);
    Scene* old = m_runningScene;
    m_runningScene = next;
    if (auto* t = dynamic_cast<TransitionScene*>(next)) {
        // The outgoing scene stops running now but is drawn until the transition ends.
        if (old) {
            if (old->isRunning()) {
                old->onExitTransitionDidStart();
                old->onExit();
            }
            // The director's reference moves along with the pointer, hence no retain or release
            // here.
            t->m_outScene = old;
        }
        // Must come after the promotion above, which turns touches on again. They stay off until
        // this transition is promoted in its turn or the director ends or resets.
        TouchDispatcher::instance().setDispatchEvents(false);
        t->onEnter();
    } else {
        // The old scene is out and cleaned up before the new one enters, though getRunningScene()
        // already names the new one during the old one's exit.
        retireScene(old);
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::stepLogic(float dt) {
    if (m_ended) return;
    // Done ahead of the pause check, so scenes can be replaced while the game is paused.
    if (m_nextScene) setNextScene();
    // A pause asked for during this step takes effect from the next one.
    bool paused = m_paused;
    if (!paused) {
        Scheduler::instance().update(dt);
        ActionManager::instance().update(dt);
        // Looked up only after both updates, because a call-back in them may have called end() and
        // left no running scene; the cast of null then gives null.
        if (auto* t = dynamic_cast<TransitionScene*>(m_runningScene)) {
            t->step(dt);
            if (t->isFinished() && m_runningScene == t) m_runningScene = promoteTransition(t);
        }
    }
    ++m_totalFrames;
}

void Director::drawScene() {
    Renderer& r = Renderer::instance();
    r.beginFrame();
    r.setProjection(View::instance().designToFrameTransform());
    // The root starts from the identity and full opacity, so nodes work in design space; the
    // projection set above leads from there to pixels.
    if (m_runningScene) m_runningScene->visit(AffineTransform::IDENTITY, 255);
    r.endFrame();
}

void Director::mainLoop(float dt) {
    stepLogic(dt);
    if (!m_ended) drawScene();
    // Drained last, and also after end(), so that objects autoreleased during the step or the
    // drawing live until the frame is over.
    AutoreleasePool::instance().drain();
}

int Director::getDrawCallsLastFrame() const { return Renderer::instance().drawCallsLastFrame(); }

bool Director::isInTransition() const {
    // A transition that is still waiting in m_nextScene does not count until the next step
    // installs it.
    auto* t = dynamic_cast<TransitionScene*>(m_runningScene);
    return t && !t->isFinished();
}

void Director::reset() {
    AutoreleasePool::instance().drain();
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    Scene* old = m_runningScene;
    m_runningScene = nullptr;
    retireScene(old);
    // The registries are emptied after the scene has left, so its exit and cleanup call-backs
    // still find their registrations in place.
    ActionManager::instance().removeAll();
    Scheduler::instance().unscheduleAll();
    TouchDispatcher::instance().removeAllDelegates();
    TouchDispatcher::instance().setDispatchEvents(true);
    KeyDispatcher::instance().removeAllDelegates();
    FocusRing::instance().reset();
    NotificationCenter::instance().removeAll();
    AudioEngine::instance().reset();
    // Objects autoreleased during the teardown go before the caches are emptied; the drain further
    // down takes those autoreleased by the caches.
    AutoreleasePool::instance().drain();
    AnimationCache::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    ParticleSystemQuad::removeCachedFiles();
    AutoreleasePool::instance().drain();
    m_paused = false;
    m_ended = false;
    m_totalFrames = 0;
}

}  // namespace eng
