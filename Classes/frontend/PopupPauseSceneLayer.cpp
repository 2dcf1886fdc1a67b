// The pause popup over the paused game: Resume, Quit to the main menu, and the two share buttons.
#include "PopupPauseSceneLayer.h"

#include <cstdio>

#include "AdmobHelper.h"
#include "VQFrontendGameLink.h"
#include "VQFrontendUi.h"
#include "GSceneSwitchEvents.h"
#include "GameApp.h"
#include "PopupFlags.h"

namespace {
// Layout in panel pixels (the panel is 358 high): button height and gaps.
constexpr float kButtonHeight = 67.125f;
constexpr float kShareHeight = 67.0f;
constexpr float kResumeRaise = 30.0f;
// Separates Resume from Quit only; the share row touches the bottom of Quit.
constexpr float kButtonGap = 15.0f;
constexpr float kLabelGap = 44.75f;
}  // namespace

PopupPauseSceneLayer* PopupPauseSceneLayer::create() {
    return eng::createAndInit<PopupPauseSceneLayer>();
}

bool PopupPauseSceneLayer::init() {
    if (!eng::Layer::init()) return false;
    // Stays true while the popup is open; resumePlay and quitToMenu each clear it, and any new way
    // out must do so too.
    g_isPlayingPause = true;
    // A snapshot taken at creation; the labels below are built from it and not updated later.
    m_score = VQFrontendGameLink::playerScore();
    m_waveIndex = VQFrontendGameLink::currentWaveIndex();
    setTouchEnabled(true);

    VQFrontendUi::loadSheet();
    const float side = VQFrontendUi::squarePanelSide();
    eng::Sprite* panel = VQFrontendUi::addPanel(this, side, side);
    if (!panel) return false;
    const float kx = panel->getScaleX();
    const float ky = panel->getScaleY();
    const eng::Vec2 centre = panel->getPosition();

    auto* resume = eng::MenuItemSprite::createWithFrames("menubtn015_o1.png", "menubtn016_o2.png");
    auto* quit = eng::MenuItemSprite::createWithFrames("menubtn015_o1.png", "menubtn016_o2.png");
    auto* twitter = eng::MenuItemSprite::createWithFrames("menubtn018t_o1.png", "menubtn018t_o1.png");
    auto* facebook = eng::MenuItemSprite::createWithFrames("menubtn017f_o1.png", "menubtn017f_o1.png");
    if (!resume || !quit || !twitter || !facebook) return false;

    const float resumeH = resume->getContentSize().height;
    // One scale serves both buttons, which works because Resume and Quit use the same pictures.
    // Dividing by the picture height makes the result 67.125 panel pixels high whatever the
    // picture's size.
    const float r = ky * kButtonHeight / resumeH;
    resume->setScale(r);
    resume->setTag(kTagResume);
    resume->setPosition(centre.x, centre.y + ky * kResumeRaise);

    const float quitH = quit->getContentSize().height;
    quit->setScale(r);
    quit->setTag(kTagQuit);
    // Stacks Quit under Resume by half of each height plus the gap. At panel scale 1 Resume is
    // centred 30 above the panel's centre, so Quit comes to 30 - 33.5625 - 33.5625 - 15 = -52.125.
    quit->setPosition(centre.x, resume->getPositionY() - resumeH * r / 2 - quitH * r / 2 - ky * kButtonGap);

    const eng::Size shareSize = twitter->getContentSize();
    const float q = ky * kShareHeight / shareSize.height;
    // With the same numbers the share row is centred at -119.1875 and ends at -152.6875, inside
    // the panel's lower edge at -179. Raising a height or gap above it pushes this row down.
    const float shareY = quit->getPositionY() - quitH * r / 2 - shareSize.height * q / 2;
    const float p = shareSize.width;
    twitter->setScale(q);
    twitter->setTag(kTagTwitter);
    // The distance from Quit's centre is 1.25 unscaled picture widths times kx, so it does not
    // follow the share buttons' scale q.
    twitter->setPosition(quit->getPositionX() + p * 0.75f * kx + p * 0.5f * kx, shareY);
    facebook->setScale(q);
    facebook->setTag(kTagFacebook);
    facebook->setPosition(
        quit->getPositionX() - p * 0.75f * kx - facebook->getContentSize().width * 0.5f * kx, shareY);

    m_menu = eng::Menu::create(resume, quit, twitter, facebook);
    m_menu->setPosition(0, 0);
    // Items are looked up through this menu by tag, so each item needs a tag of its own within it.
    addChild(m_menu, 1, kTagMenu);

    VQFrontendUi::addLabel(this, VQFrontendUi::caption("resume", "Resume"), 19, VQFrontendUi::kButtonRed,
                         resume->getPosition(), 5);
    VQFrontendUi::addLabel(this, VQFrontendUi::caption("quit", "Quit"), 19, VQFrontendUi::kQuitOrange,
                         quit->getPosition(), 5);

    char text[64];
    std::snprintf(text, sizeof text, "SCORE :  %d", m_score);
    // Centred half a label gap above Resume's top edge: at scale 1 that is 30 + 33.5625 + 22.375 =
    // 85.9375 above the centre.
    eng::LabelTTF* score = VQFrontendUi::addLabel(
        this, text, 18, VQFrontendUi::kInfoGreen,
        eng::Vec2(centre.x, resume->getPositionY() + resumeH * r / 2 + ky * kLabelGap / 2), 5);
    // The wave line is stacked on the score label's top edge. If that label could not be made, the
    // row's centre stands in for it, so the wave line is still placed.
    const float scoreTop = score ? score->getPositionY() + score->getContentSize().height / 2
                                 : resume->getPositionY() + resumeH * r / 2 + ky * kLabelGap / 2;
    std::snprintf(text, sizeof text, "WAVE :  %d", m_waveIndex);
    VQFrontendUi::addLabel(this, text, 18, VQFrontendUi::kInfoGreen, eng::Vec2(centre.x, scoreTop + ky * kLabelGap / 2),
                         5);
    VQFrontendUi::fitCaptions(this, panel);
    return true;
}

void PopupPauseSceneLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

// Acts when the touch begins. Resume and Quit leave the popup, while sharing keeps it open and the
// game paused.
bool PopupPauseSceneLayer::touchBegan(eng::Touch* touch) {
    if (VQFrontendUi::itemContains(m_menu, kTagResume, touch)) {
        resumePlay();
    } else if (VQFrontendUi::itemContains(m_menu, kTagQuit, touch)) {
        quitToMenu();
    } else if (VQFrontendUi::itemContains(m_menu, kTagTwitter, touch)) {
        VQFrontendUi::shareScreenshot(&AdmobHelper::shareToTwitter);
    } else if (VQFrontendUi::itemContains(m_menu, kTagFacebook, touch)) {
        VQFrontendUi::shareScreenshot(&AdmobHelper::shareToFacebook_2);
    }
    return true;
}

// The pause key works as a toggle: pressed while the popup is open, it takes the same path as
// Resume.
bool PopupPauseSceneLayer::keyPauseClicked() {
    resumePlay();
    return true;
}

// Undoes the pause completely: director, effects, music and both flags. A flag left true would
// keep the game marked as paused, or the popup as open, after play goes on. Removal comes last, so
// nothing here uses the popup afterwards.
void PopupPauseSceneLayer::resumePlay() {
    eng::Director::instance().resume();
    eng::AudioEngine::instance().resumeAllEffects();
    eng::AudioEngine::instance().resumeBackgroundMusic();
    VQFrontendUi::playClick();
    g_isPopupPauseLayer = false;
    g_isPlayingPause = false;
    VQFrontendUi::removeSafely(this);
}

// Stops the game's sound instead of resuming it, and only then starts the menu music, which a
// later stop would silence. The director must run again before the flip, or the switch would begin
// in a paused state. Unlike resumePlay, this does not remove the popup itself.
void PopupPauseSceneLayer::quitToMenu() {
    VQFrontendUi::playClick();
    eng::AudioEngine::instance().stopBackgroundMusic();
    eng::AudioEngine::instance().stopAllEffects();
    g_isPopupPauseLayer = false;
    g_isPlayingPause = false;
    eng::AudioEngine::instance().playBackgroundMusic(VQFrontendUi::kMenuMusic, true);
    eng::Director::instance().resume();
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneMainMenu);
}
