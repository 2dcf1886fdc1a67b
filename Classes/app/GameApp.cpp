// The application object's three moments: launch (key, resolution, frame rate, logo scene),
// going to the background (everything paused) and coming back (resumed unless a popup holds it).
#include "GameApp.h"

#include <cstdint>

#include "GLoadLogoScene.h"
#include "audio/AudioEngine.h"
#include "scene/Director.h"
#include "scene/View.h"
#include "sprites/TextureContainer.h"

bool g_isPlayingPause = false;

bool GameApp::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    initDecodeSpriteSheet();
    initResolution_universal();
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(GLoadLogoScene::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    eng::Director::instance().pause();
}

void GameApp::applicationWillEnterForeground() {
    // The popup that paused play resumes it itself.
    if (g_isPlayingPause) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    eng::Director::instance().resume();
}

void GameApp::initDecodeSpriteSheet() {
    // The key is a build setting shared with the asset generator that enciphered the sheets.
    const std::uint32_t key[4] = {ZELVANE_SHEET_KEY_PARTS};
    for (int i = 0; i < 4; ++i) eng::texture_container::setKeyPart(i, key[i]);
}

eng::Size GameApp::designSizeForFrame(float fw, float fh) {
    float dw;
    if (fw >= fh) {
        if (fw <= 320.0f) dw = 320.0f;
        else if (fw <= 576.0f) return eng::Size(fw, fh);
        else if (fw <= 1280.0f) dw = 576.0f;
        else if (fw <= 2560.0f) dw = 640.0f;
        else dw = 720.0f;
    } else {
        if (fw <= 240.0f) dw = 240.0f;
        else if (fw <= 360.0f) return eng::Size(fw, fh);
        else if (fw <= 960.0f) dw = 360.0f;
        else if (fw <= 1920.0f) dw = 480.0f;
        else dw = 540.0f;
    }
    // Single precision, the ratio first, so the figures match the devices' own arithmetic.
    const float ratio = dw / fw;
    const float dh = fh * ratio;
    return eng::Size(dw, dh);
}

void GameApp::initResolution_universal() {
    eng::View& view = eng::Director::instance().getView();
    const eng::Size frame = view.getFrameSize();
    const eng::Size design = designSizeForFrame(frame.width, frame.height);
    view.setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::NoBorder);
}
