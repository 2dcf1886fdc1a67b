// The game-over popup over the paused, finished game: Return to the main menu and the two share
// buttons. It leaves g_isPlayingPause alone, so returning from the background resumes the director.
#include "PopupGameOverLayer.h"

#include <cstdio>

#include "AdmobHelper.h"
#include "VQFrontendGameLink.h"
#include "VQFrontendUi.h"
#include "GSceneSwitchEvents.h"

namespace {
// Layout in panel pixels (the panel is 358 high).
constexpr float kRowGap = 89.5f;
constexpr float kButtonHeight = 67.125f;
// At panel scale 1 the share row spans 67.125 to 156.125 below the centre, inside the panel's
// lower half of 179. A larger value here or in the button height uses up that margin.
constexpr float kShareHeight = 89.0f;
}  // namespace

PopupGameOverLayer* PopupGameOverLayer::create() {
    return eng::createAndInit<PopupGameOverLayer>();
}

bool PopupGameOverLayer::init() {
    if (!eng::Layer::init()) return false;
    // Score and wave are read once, so the labels keep the values from the moment the popup was
    // created.
    m_score = VQFrontendGameLink::playerScore();
    m_waveIndex = VQFrontendGameLink::currentWaveIndex();
    setTouchEnabled(true);

    VQFrontendUi::loadSheet();
    const float side = VQFrontendUi::squarePanelSide();
    eng::Sprite* panel = VQFrontendUi::addPanel(this, side, side);
    if (!panel) return false;
    // The panel's own scales turn the panel-pixel constants into layer units, so the whole layout
    // follows the panel's size.
    const float kx = panel->getScaleX();
    const float ky = panel->getScaleY();
    const eng::Vec2 centre = panel->getPosition();

    char text[64];
    std::snprintf(text, sizeof text, "SCORE :  %d", m_score);
    eng::LabelTTF* score = VQFrontendUi::addLabel(this, text, 18, VQFrontendUi::kInfoGreen,
                                                eng::Vec2(centre.x, centre.y + ky * kRowGap / 2), 5);
    // The top edge of the score line, from which the wave line is stacked. At scale 1 with a label
    // 20 high, the score sits 44.75 above the centre, its top is at 54.75 and the wave line lands
    // at 99.5. Without a label the height counts as 0.
    const float scoreTop = centre.y + ky * kRowGap / 2 + (score ? score->getContentSize().height / 2 : 0.0f);
    std::snprintf(text, sizeof text, "WAVE :  %d", m_waveIndex);
    VQFrontendUi::addLabel(this, text, 18, VQFrontendUi::kInfoGreen, eng::Vec2(centre.x, scoreTop + ky * kRowGap / 2), 5);

    auto* back = eng::MenuItemSprite::createWithFrames("menubtn015_o1.png", "menubtn016_o02.png");
    auto* twitter = eng::MenuItemSprite::createWithFrames("menubtn018t_o1.png", "menubtn018t_o1.png");
    auto* facebook = eng::MenuItemSprite::createWithFrames("menubtn017f_o1.png", "menubtn017f_o1.png");
    if (!back || !twitter || !facebook) return false;

    const float backH = back->getContentSize().height;
    // Fits the button to its panel height whatever the picture's size: a picture 134.25 high at
    // panel scale 1 gets 0.5.
    const float r = ky * kButtonHeight / backH;
    back->setScale(r);
    back->setTag(kTagReturn);
    // Half the scaled height below the centre, so the button's top edge lies on the panel's centre
    // line.
    back->setPosition(centre.x, centre.y - backH * r / 2);
    VQFrontendUi::addLabel(this, VQFrontendUi::caption("return", "Return"), 18, VQFrontendUi::kButtonRed,
                         back->getPosition(), 5);

    const eng::Size shareSize = twitter->getContentSize();
    const float q = ky * kShareHeight / shareSize.height;
    // Puts the share row's top edge directly against the bottom of the Return button.
    const float shareY = back->getPositionY() - backH * r / 2 - shareSize.height * q / 2;
    const float p = shareSize.width;
    twitter->setScale(q);
    twitter->setTag(kTagTwitter);
    // The offset is 1.25 picture widths, scaled by kx and not by q: a picture 80 wide at kx = 1
    // goes 100 to the right. Changing the share height therefore leaves the horizontal spacing as
    // it is.
    twitter->setPosition(back->getPositionX() + p * 0.75f * kx + p * 0.5f * kx, shareY);
    facebook->setScale(q);
    facebook->setTag(kTagFacebook);
    facebook->setPosition(
        back->getPositionX() - p * 0.75f * kx - facebook->getContentSize().width * 0.5f * kx, shareY);

    m_menu = eng::Menu::create(back, twitter, facebook);
    m_menu->setPosition(0, 0);
    // The menu and the Return item both carry tag 10. They do not clash, because the menu is a
    // child of this layer and the item a child of the menu.
    addChild(m_menu, 1, kTagMenu);
    VQFrontendUi::fitCaptions(this, panel);
    return true;
}

void PopupGameOverLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

// Buttons act on the press, not on the release, by testing the touch against the menu's items by
// tag. Sharing leaves the popup open.
bool PopupGameOverLayer::touchBegan(eng::Touch* touch) {
    if (VQFrontendUi::itemContains(m_menu, kTagReturn, touch)) {
        VQFrontendUi::playClick();
        reStartGameAction();
    } else if (VQFrontendUi::itemContains(m_menu, kTagTwitter, touch)) {
        VQFrontendUi::shareScreenshot(&AdmobHelper::shareToTwitter);
    } else if (VQFrontendUi::itemContains(m_menu, kTagFacebook, touch)) {
        VQFrontendUi::shareScreenshot(&AdmobHelper::shareToFacebook);
    }
    return true;
}

bool PopupGameOverLayer::keyCancelClicked() {
    VQFrontendUi::playClick();
    reStartGameAction();
    return true;
}

void PopupGameOverLayer::reStartGameAction() {
    VQFrontendUi::removeSafely(this);
    VQFrontendUi::playClick();
    eng::Director& director = eng::Director::instance();
    // The old sound must be stopped before the menu music starts, or the stop call would silence
    // the new track. The director has to be running again before the scene switch, since the game
    // under this popup was paused.
    director.pause();
    eng::AudioEngine::instance().stopBackgroundMusic();
    eng::AudioEngine::instance().stopAllEffects();
    unscheduleAllSelectors();
    director.resume();
    eng::AudioEngine::instance().playBackgroundMusic(VQFrontendUi::kMenuMusic, true);
    GSceneSwitchEvents::startFlipInterface(GSceneSwitchEvents::kSceneMainMenu);
}
