// The HUD: built once from the UI sheet and the two digit maps, then refreshed every frame from
// the player ship; its two buttons fire the special skill (with a 100-frame cooldown) and switch
// the bullet type.
#include "BoidGameMessage.h"

#include <algorithm>
#include <string>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"

namespace {

constexpr const char* kUiSheet = "VQSpriteSheet/uictrl.plist";
constexpr const char* kDigits = "VQSpriteSheet/num022.plist";
constexpr const char* kSkillDigits = "VQSpriteSheet/num02.plist";
constexpr const char* kFont = "Helvetica";
constexpr float kFontSize = 10.0f;
constexpr float kRowY = 20.0f;         // label centres sit this far below the top edge
constexpr float kDigitsDrop = 13.75f;  // digit rows: lower-left at H - d/2 - this
constexpr float kButtonScale = 0.5f;
constexpr float kSkillButtonY = 160.0f;
constexpr const char* kSkillSound = "Music/speclip928_5.wav";
constexpr const char* kSwitchSound = "Music/btncli02.wav";

// A white label whose drawn area is fixed, so its size does not depend on the font's metrics.
eng::LabelTTF* fixedLabel(const char* text, float width, float height) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, kFont, kFontSize);
    if (!label) return nullptr;
    label->setColor(eng::Color3B::WHITE);
    label->setTextureRect(eng::Rect(0.0f, 0.0f, width, height));
    return label;
}

}  // namespace

BoidGameMessage* BoidGameMessage::create() { return eng::createAndInit<BoidGameMessage>(); }

bool BoidGameMessage::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kUiSheet);
    const eng::Size win = eng::Director::instance().getWinSize();
    const float W = win.width;
    const float H = win.height;

    // "HP:" and the bar to its right, a quarter of the screen wide less a tenth.
    const float hpX = 15.0f / 2.0f + 10.0f;
    if (eng::LabelTTF* hp = fixedLabel("HP:", 15.0f, 20.0f)) {
        hp->setPosition(hpX, H - 20.0f / 2.0f - 10.0f);
        addChild(hp, 0);
    }
    float barRight = hpX;  // left x + content width of the bar, where the score block starts
    m_hpBar = eng::Sprite::createWithSpriteFrameName("hp_baro031.png");
    if (m_hpBar) {
        const eng::Size barSize = m_hpBar->getContentSize();
        m_barWidth = static_cast<int>(barSize.width);
        m_barHeight = static_cast<int>(barSize.height);
        m_barOriginX = m_hpBar->getTextureRect().origin.x;
        m_barOriginY = m_hpBar->getTextureRect().origin.y;
        const float s = barSize.width > 0.0f ? (W * 0.25f * 0.9f) / barSize.width : 1.0f;
        m_hpBar->setAnchorPoint({0.0f, 0.0f});
        m_hpBar->setScale(s);
        m_hpBar->setPosition(hpX + 15.0f / 2.0f + 5.0f, H - static_cast<float>(m_barHeight / 2) - 15.0f);
        addChild(m_hpBar, 0);
        if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("hp_baro04.png")) {
            frame->setAnchorPoint({0.0f, 0.0f});
            frame->setPosition(-3.0f * s, -3.0f * s);
            m_hpBar->addChild(frame, 1);
        }
        barRight = m_hpBar->getPositionX() + barSize.width;
        // In a narrow (portrait) window the row measured from the bar's unscaled width runs past
        // the right edge: the life counter would be cut. There it is measured from the bar as drawn.
        if (eng::LabelAtlas* digit = eng::LabelAtlas::create("0", kDigits)) {
            const float dw = digit->getContentSize().width;
            const float lifeEnd = barRight + W * 0.05f + 14.0f + 17.0f + dw / 2.0f + 10.0f + W * 0.225f + 13.0f + 2.0f * dw * 0.75f;
            if (lifeEnd > W - H / 10.0f) barRight = m_hpBar->getPositionX() + barSize.width * s;
        }
    }

    const float scoreX = barRight + W * 0.05f + 28.0f / 2.0f;
    if (eng::LabelTTF* score = fixedLabel("Score:", 28.0f, 20.0f)) {
        score->setPosition(scoreX, H - kRowY);
        addChild(score, 0);
    }
    float lifeX = scoreX + 14.0f + 3.0f + 10.0f + W * 0.225f;
    m_scoreDigits = eng::LabelAtlas::create("0", kDigits);
    if (m_scoreDigits) {
        const eng::Size d = m_scoreDigits->getContentSize();
        m_scoreDigits->setScale(0.75f);
        m_scoreDigits->setAnchorPoint({0.0f, 0.0f});
        m_scoreDigits->setPosition(scoreX + 14.0f + 3.0f, H - d.height / 2.0f - kDigitsDrop);
        addChild(m_scoreDigits, 1);
        lifeX = m_scoreDigits->getPositionX() + d.width / 2.0f + 10.0f + W * 0.225f;
    }

    if (eng::LabelTTF* life = fixedLabel("Life:", 20.0f, 20.0f)) {
        life->setPosition(lifeX, H - kRowY);
        addChild(life, 0);
    }
    m_lifeDigits = eng::LabelAtlas::create("0", kDigits);
    if (m_lifeDigits) {
        const eng::Size d = m_lifeDigits->getContentSize();
        m_lifeDigits->setAnchorPoint({0.0f, 0.0f});
        m_lifeDigits->setScale(0.75f);
        m_lifeDigits->setPosition(lifeX + 10.0f + 3.0f, H - d.height / 2.0f - kDigitsDrop);
        addChild(m_lifeDigits, 0);
    }

    // Skill button with its cooldown overlay one z above it and the charge count on it.
    m_skillButton = eng::MenuItemImage::createWithFrames("btn_spec02_o1.png", "btn_spec03_o1.png", this,
                                                         &BoidGameMessage::shootSpecSkill);
    if (m_skillButton) {
        m_skillButton->setAnchorPoint({0.5f, 0.5f});
        m_skillButton->setScale(kButtonScale);
        const float b = m_skillButton->getContentSize().width * kButtonScale;
        m_skillButton->setPosition(W - 15.0f - b / 2.0f, kSkillButtonY);
        eng::Menu* menu = eng::Menu::create(m_skillButton);
        menu->setPosition(0.0f, 0.0f);
        addChild(menu, 0);

        if (eng::Sprite* refresh = eng::Sprite::createWithSpriteFrameName("btn_specRefresho1.png")) {
            if (eng::ProgressTimer* cooldown = eng::ProgressTimer::create(refresh)) {
                cooldown->setType(eng::ProgressTimer::Type::Radial);
                cooldown->setPosition(m_skillButton->getPosition());
                cooldown->setScale(kButtonScale);
                addChild(cooldown, menu->getZOrder() + 1, kTagCooldown);
                cooldown->setPercentage(0.0f);
            }
        }
        m_skillCountDigits = eng::LabelAtlas::create("2", kSkillDigits);
        if (m_skillCountDigits) {
            m_skillCountDigits->setScale(1.25f);
            m_skillCountDigits->setPosition(0.0f, 0.0f);
            m_skillButton->addChild(m_skillCountDigits);
        }
    }

    m_switchButton = eng::MenuItemImage::createWithFrames("btn_bulletChange02_o01.png", "btn_bulletChange02_o02.png",
                                                          this, &BoidGameMessage::switchWeapon);
    if (m_switchButton) {
        m_switchButton->setAnchorPoint({0.5f, 0.5f});
        m_switchButton->setScale(kButtonScale);
        const float h = m_switchButton->getContentSize().height * kButtonScale;
        m_switchButton->setPosition(W - 155.0f, h / 2.0f + 15.0f);
        eng::Menu* menu = eng::Menu::create(m_switchButton);
        menu->setPosition(0.0f, 0.0f);
        addChild(menu, 0);
    }

    scheduleUpdate();
    return true;
}

void BoidGameMessage::setTouchLook(float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    const float scale = kButtonScale * (kIndicatorScale + (1.0f - kIndicatorScale) * share);
    // The opacity goes on the buttons' menus: the skill button's own opacity tells its charges.
    const auto opacity = static_cast<std::uint8_t>(kIndicatorOpacity + (255 - kIndicatorOpacity) * share + 0.5f);
    for (eng::MenuItem* button : {m_skillButton, m_switchButton}) {
        if (!button) continue;
        button->setScale(scale);
        if (eng::Node* menu = button->getParent()) menu->setOpacity(opacity);
    }
    if (eng::ProgressTimer* cooldown = getCooldown()) {
        cooldown->setScale(scale);
        cooldown->setOpacity(opacity);
    }
}

eng::ProgressTimer* BoidGameMessage::getCooldown() const {
    return static_cast<eng::ProgressTimer*>(getChildByTag(kTagCooldown));
}

void BoidGameMessage::update(float dt) {
    (void)dt;
    showScore();
    showHp();
    showLife();
    showSpecSkill();
    refreshShootSpecSkillBtn();
}

void BoidGameMessage::showScore() {
    const BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship || !m_scoreDigits) return;
    m_scoreDigits->setString(ship->m_score >= kScoreCap ? std::string(kShownScoreCap) : std::to_string(ship->m_score));
}

void BoidGameMessage::showHp() {
    const BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship || !m_hpBar || ship->m_maxHP == 0) return;
    // The bar is cut from the right; a ship below 0 hit points shows an empty bar, not a mirrored one.
    const float width = std::max(
        0.0f, static_cast<float>(m_barWidth) * static_cast<float>(ship->m_HP) / static_cast<float>(ship->m_maxHP));
    m_hpBar->setTextureRect(eng::Rect(m_barOriginX, m_barOriginY, width, static_cast<float>(m_barHeight)));
}

void BoidGameMessage::showLife() {
    const BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship || !m_lifeDigits) return;
    // The ship in play is not a reserve life; with none left the digits keep their last value.
    if (ship->m_lives >= 1) m_lifeDigits->setString(std::to_string(ship->m_lives - 1));
}

void BoidGameMessage::showSpecSkill() {
    const BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship || !m_skillButton) return;
    if (ship->m_specSkillCount < 1) {
        m_skillButton->setOpacity(kSkillOpacityEmpty);
        if (m_skillCountDigits) m_skillCountDigits->setVisible(false);
    } else {
        m_skillButton->setOpacity(kSkillOpacityReady);
        if (m_skillCountDigits) {
            m_skillCountDigits->setVisible(true);
            m_skillCountDigits->setString(std::to_string(ship->m_specSkillCount));
        }
    }
}

void BoidGameMessage::refreshShootSpecSkillBtn() {
    eng::ProgressTimer* cooldown = getCooldown();
    if (cooldown && cooldown->getPercentage() > 0.0f) cooldown->setPercentage(cooldown->getPercentage() - 1.0f);
}

void BoidGameMessage::shootSpecSkill(eng::Ref* sender) {
    (void)sender;
    BoidPlayerSprite* ship = BoidGameManager::m_pPlayer;
    if (!ship || ship->m_isDead || ship->m_specSkillCount < 1) return;
    eng::ProgressTimer* cooldown = getCooldown();
    if (cooldown && cooldown->getPercentage() > 0.0f) return;
    if (cooldown) cooldown->setPercentage(kCooldownFull);
    ship->shootSpecSkill1();
    eng::AudioEngine::instance().playEffect(kSkillSound);
}

void BoidGameMessage::switchWeapon(eng::Ref* sender) {
    (void)sender;
    if (BoidPlayerSprite* ship = BoidGameManager::m_pPlayer) ship->switchBulletType();
    eng::AudioEngine::instance().playEffect(kSwitchSound);
}
