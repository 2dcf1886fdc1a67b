// The audio facade: one background music track and any number of effects, by resource name.
// A missing file is logged once, naming it, and the game goes on silently.
#pragma once

#include <string>

namespace eng {

class AudioEngine {
public:
    static AudioEngine& instance();

    // Replaces whatever music plays (also paused music).
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Volumes above 1 are clamped to 1 (the mixer has no gain).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    // The player's levels (0 to 1), applied on top of the volume the game sets.
    void setMusicLevel(float level);
    float getMusicLevel() const { return m_musicLevel; }
    void setEffectsLevel(float level);
    float getEffectsLevel() const { return m_effectsLevel; }
    bool isBackgroundMusicPlaying() const;
    const std::string& currentMusic() const { return m_currentMusic; }

    unsigned playEffect(const std::string& file);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Forgets the current track, volume and levels without touching the backend (engine reset).
    void reset();

private:
    float m_musicVolume = 1.0f;
    float m_musicLevel = 1.0f;
    float m_effectsLevel = 1.0f;
    std::string m_currentMusic;
};

}  // namespace eng
