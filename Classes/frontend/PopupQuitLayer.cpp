// The main menu's quit popup: NO closes it, YES quits the application. Nothing is paused.
#include "PopupQuitLayer.h"

#include "VQFrontendUi.h"
#include "PopupFlags.h"
#include "VQJavaJniClassHelper.h"

// Shows the shared quit layout with its default text and acts on the menu it returns, where NO and
// the cancel key share close while YES shuts the application down.
PopupQuitLayer* PopupQuitLayer::create() {
    return eng::createAndInit<PopupQuitLayer>();
}

bool PopupQuitLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    m_menu = VQFrontendUi::buildQuitLayout(this);
    return m_menu != nullptr;
}

void PopupQuitLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

bool PopupQuitLayer::touchBegan(eng::Touch* touch) {
    if (VQFrontendUi::itemContains(m_menu, kTagNo, touch)) {
        close();
    } else if (VQFrontendUi::itemContains(m_menu, kTagYes, touch)) {
        unscheduleAllSelectors();
        eng::AudioEngine::instance().stopBackgroundMusic();
        eng::AudioEngine::instance().stopAllEffects();
        // Both answers clear the shared flag, which this class does not set itself; left true, it
        // would mark a closed popup as still open.
        g_isPopupQuitLayer = false;
        // The director is ended before the host is asked to quit, after all sound has been
        // stopped.
        eng::Director::instance().end();
        VQJavaJniClassHelper::quitGame_native();
    }
    return true;
}

bool PopupQuitLayer::keyCancelClicked() {
    close();
    return true;
}

void PopupQuitLayer::close() {
    unscheduleAllSelectors();
    VQFrontendUi::playClick();
    g_isPopupQuitLayer = false;
    VQFrontendUi::removeSafely(this);
}
