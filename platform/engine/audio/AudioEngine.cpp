// The audio facade: resolves names through the search paths and hands full paths to the backend.
// A file that exists nowhere is logged once by name and then ignored; a file that exists but cannot
// be played is the backend's to report (it knows why), and a backend without sound stays quiet.
#include "audio/AudioEngine.h"

#include <algorithm>

#include "backend/Backend.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace eng {

namespace {
std::string resolve(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) logOnce("audio: file not found: %s", file.c_str());
    return path;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine* a = new AudioEngine();
    return *a;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Backend* b = backend();
    std::string path = resolve(file);
    if (path.empty()) {
        // Whatever played is replaced, by silence.
        if (b) b->stopMusic();
        m_currentMusic.clear();
        return;
    }
    m_currentMusic = file;
    if (!b) return;
    b->setMusicVolume(m_musicVolume * m_musicLevel);
    b->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    m_currentMusic.clear();
    if (Backend* b = backend()) b->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (Backend* b = backend()) b->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (Backend* b = backend()) b->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (Backend* b = backend()) b->setMusicVolume(m_musicVolume * m_musicLevel);
}

void AudioEngine::setMusicLevel(float level) {
    m_musicLevel = std::clamp(level, 0.0f, 1.0f);
    if (Backend* b = backend()) b->setMusicVolume(m_musicVolume * m_musicLevel);
}

void AudioEngine::setEffectsLevel(float level) {
    m_effectsLevel = std::clamp(level, 0.0f, 1.0f);
    if (Backend* b = backend()) b->setEffectsVolume(m_effectsLevel);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    Backend* b = backend();
    return b && b->isMusicPlaying();
}

unsigned AudioEngine::playEffect(const std::string& file) {
    std::string path = resolve(file);
    Backend* b = backend();
    if (path.empty() || !b) return 0;
    int id = b->playEffect(path);
    return id > 0 ? unsigned(id) : 0u;
}

void AudioEngine::stopAllEffects() {
    if (Backend* b = backend()) b->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    if (Backend* b = backend()) b->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    if (Backend* b = backend()) b->resumeAllEffects();
}

void AudioEngine::reset() {
    m_musicVolume = 1.0f;
    m_musicLevel = 1.0f;
    m_effectsLevel = 1.0f;
    m_currentMusic.clear();
}

}  // namespace eng
