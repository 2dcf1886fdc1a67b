// Animations (frames with one delay per frame) and the animation cache by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace eng {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // Skips (logging once) a name that is not in the frame cache.
    void addSpriteFrameWithName(const std::string& name);
    void setDelayPerUnit(float d) { m_delayPerUnit = d; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    float getDuration() const { return m_delayPerUnit * float(m_frames.size()); }
    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    // Whether the animate action puts the first frame back at the end (off by default).
    void setRestoreOriginalFrame(bool r) { m_restoreOriginalFrame = r; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    Animation() = default;
    std::vector<SpriteFrame*> m_frames;
    float m_delayPerUnit = 0.0f;
    bool m_restoreOriginalFrame = false;
};

class AnimationCache {
public:
    static AnimationCache& instance();
    // Replaces an earlier entry of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    std::map<std::string, Animation*> m_animations;
};

}  // namespace eng
