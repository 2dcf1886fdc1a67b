// The director: runs one scene at a time, replaces scenes (with transitions), pauses and resumes
// the game logic, and performs a frame: input, scheduler, actions, drawing, autorelease drain.
#pragma once

#include <cstddef>

#include "math/Geometry.h"

namespace eng {

class Scene;
class TransitionScene;
class View;

class Director {
public:
    static Director& instance();

    void runWithScene(Scene* scene);
    // The new scene (or a transition scene wrapping it) takes over at the start of the next frame;
    // the old one is released when its transition ends.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }

    // Paused: no scheduler, no actions; input is still delivered and frames are still drawn.
    // Pause is a flag, not a count.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Ends the director: the running scene is dropped and the host leaves its loop.
    void end();
    bool isEnded() const { return m_ended; }

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    View& getView() const;
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // One logic step of dt seconds: input was queued by the host and is delivered first.
    void stepLogic(float dt);
    // Draws the running scene into the backend's output.
    void drawScene();
    // stepLogic + drawScene + drain of the autorelease pool.
    void mainLoop(float dt);

    unsigned getTotalFrames() const { return m_totalFrames; }
    int getDrawCallsLastFrame() const;
    // True while a transition runs (touches are held back then).
    bool isInTransition() const;

    // Drops the running scene and every cache and schedule; back to a fresh engine (tests).
    void reset();

private:
    Director() = default;
    void setNextScene();
    // Ends a transition: its incoming scene becomes the running one, the outgoing one is freed.
    static Scene* promoteTransition(TransitionScene* t);

    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    bool m_paused = false;
    bool m_ended = false;
    double m_animationInterval = 1.0 / 60.0;
    unsigned m_totalFrames = 0;
};

}  // namespace eng
