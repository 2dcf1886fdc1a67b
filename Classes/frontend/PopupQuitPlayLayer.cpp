// The in-game quit popup over the paused game: NO resumes play, YES quits the application.
#include "PopupQuitPlayLayer.h"

#include "VQFrontendUi.h"
#include "GameApp.h"
#include "PopupFlags.h"
#include "VQJavaJniClassHelper.h"

// Lets a touch on NO or YES decide between going on and quitting, testing the item boxes itself
// instead of using menu callbacks. init raises the global pause flag and builds the layout; close
// resumes the director and the sound and clears both flags. YES clears only the popup flag before
// it ends the director and calls the host.
PopupQuitPlayLayer* PopupQuitPlayLayer::create() {
    return eng::createAndInit<PopupQuitPlayLayer>();
}

bool PopupQuitPlayLayer::init() {
    if (!eng::Layer::init()) return false;
    g_isPlayingPause = true;
    setTouchEnabled(true);
    m_menu = VQFrontendUi::buildQuitLayout(this);
    // buildQuitLayout gives null when a picture is missing, so init fails instead of leaving a
    // popup without buttons.
    return m_menu != nullptr;
}

void PopupQuitPlayLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

bool PopupQuitPlayLayer::touchBegan(eng::Touch* touch) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (VQFrontendUi::itemContains(m_menu, kTagNo, touch)) {
        close();
    } else if (VQFrontendUi::itemContains(m_menu, kTagYes, touch)) {
        unscheduleAllSelectors();
        VQFrontendUi::playClick();
        audio.stopBackgroundMusic();
        audio.stopAllEffects();
        g_isPopupQuitLayer = false;
        eng::Director::instance().end();
        VQJavaJniClassHelper::quitGame_native();
    }
    return true;
}

bool PopupQuitPlayLayer::keyCancelClicked() {
    close();
    return true;
}

void PopupQuitPlayLayer::close() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    eng::Director::instance().resume();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    VQFrontendUi::playClick();
    g_isPopupQuitLayer = false;
    g_isPlayingPause = false;
    // Stays last: it detaches this layer, often from inside its own touch handler.
    VQFrontendUi::removeSafely(this);
}
