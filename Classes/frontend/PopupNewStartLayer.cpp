// The new-game question over the main menu. The wave number goes into the localised line by
// replacing its "%d" as text, so a translation cannot break the formatting.
#include "PopupNewStartLayer.h"

#include "GSceneSwitchEvents.h"
#include "VQFrontendUi.h"

// Asks before a saved game is replaced, using the shared quit layout with its own two lines of
// text. The layout returns the menu, and touchBegan tests each press against that menu's two tags.
// YES removes the popup and flips to the start scene, while NO and the cancel key both end in
// close. Nothing saved is changed here.
PopupNewStartLayer* PopupNewStartLayer::create(int savedWave) {
    return eng::createAndInit<PopupNewStartLayer>(savedWave);
}

std::string PopupNewStartLayer::questionText() {
    return VQFrontendUi::caption("new_game_question", "Start a new game?");
}

std::string PopupNewStartLayer::replacedText(int savedWave) {
    std::string text = VQFrontendUi::caption("saved_wave_replaced", "Your saved wave %d will be replaced.");
    const std::size_t at = text.find("%d");
    // Only the first "%d" is replaced: wave 12 gives "Your saved wave 12 will be replaced." A
    // translation without the marker is shown unchanged.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(savedWave));
    return text;
}

bool PopupNewStartLayer::init(int savedWave) {
    if (!eng::Layer::init()) return false;
    m_savedWave = savedWave;
    setTouchEnabled(true);
    m_menu = VQFrontendUi::buildQuitLayout(this, questionText(), replacedText(m_savedWave));
    // A layout that could not be built makes init fail, so the touch handler can rely on a menu.
    return m_menu != nullptr;
}

void PopupNewStartLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

bool PopupNewStartLayer::touchBegan(eng::Touch* touch) {
    if (VQFrontendUi::itemContains(m_menu, kTagNo, touch)) {
        close();
    } else if (VQFrontendUi::itemContains(m_menu, kTagYes, touch)) {
        unscheduleAllSelectors();
        VQFrontendUi::playClick();
        VQFrontendUi::removeSafely(this);
        GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneNewStart);
    }
    return true;
}

bool PopupNewStartLayer::keyCancelClicked() {
    close();
    return true;
}

void PopupNewStartLayer::close() {
    unscheduleAllSelectors();
    VQFrontendUi::playClick();
    VQFrontendUi::removeSafely(this);
}
