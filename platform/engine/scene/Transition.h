// Scene transitions: the incoming scene slides in from the left or right, or the two cross-fade.
// The incoming scene starts running at once; the outgoing one stops running, is drawn until the
// end, then released.
#pragma once

#include "scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* scene);
    Scene* getInScene() const { return m_inScene; }
    float getDuration() const { return m_duration; }
    bool isFinished() const { return m_finished; }
    void onEnter() override;
    void onExit() override;
    void visit(const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;
    ~TransitionScene() override;

protected:
    friend class Director;  // hands over the outgoing scene, advances and ends the transition
    TransitionScene() = default;
    // Progress 0..1 -> how the two scenes are drawn.
    virtual void drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) = 0;
    void step(float dt);
    void finish();

    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_finished = false;
};

class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);
protected:
    void drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) override;
};

class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);
protected:
    void drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) override;
};

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
protected:
    void drawScenes(float progress, const AffineTransform& parentToWorld, std::uint8_t opacity) override;
};

}  // namespace eng
