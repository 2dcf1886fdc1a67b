// The HUD: hit-point bar, score and reserve-life digits, the special-skill button with its
// radial cooldown and charge count, and the weapon-switch button. Refreshed every frame from the
// player ship.
#pragma once

#include "engine/Engine.h"

class BoidGameMessage : public eng::Layer {
public:
    static constexpr int kTagCooldown = 8;
    static constexpr float kCooldownFull = 100.0f;  // percent; one point per frame
    static constexpr int kScoreCap = 1000000000;
    static constexpr const char* kShownScoreCap = "999999999";
    static constexpr std::uint8_t kSkillOpacityEmpty = 150;
    static constexpr std::uint8_t kSkillOpacityReady = 255;

    // Builds the HUD and schedules its per-frame update.
    static BoidGameMessage* create();
    bool init() override;

    // showScore, showHp, showLife, showSpecSkill, refreshShootSpecSkillBtn.
    void update(float dt) override;
    void showScore();
    void showHp();
    void showLife();
    void showSpecSkill();
    void refreshShootSpecSkillBtn();

    // Skill button: fires the special skill unless the ship is down, out of charges or cooling.
    void shootSpecSkill(eng::Ref* sender);
    // Switch button: the ship's next unlocked bullet type.
    void switchWeapon(eng::Ref* sender);

    // How much the two buttons look like touch controls: 1 full size and opaque (touch in use),
    // 0 small half-transparent indicators (mouse, keyboard, pad), in between while fading.
    void setTouchLook(float share);
    static constexpr float kIndicatorScale = 0.65f;    // of the touch size
    static constexpr std::uint8_t kIndicatorOpacity = 140;

    eng::Sprite* getHpBar() const { return m_hpBar; }
    eng::LabelAtlas* getScoreDigits() const { return m_scoreDigits; }
    eng::LabelAtlas* getLifeDigits() const { return m_lifeDigits; }
    eng::LabelAtlas* getSkillCountDigits() const { return m_skillCountDigits; }
    eng::MenuItem* getSkillButton() const { return m_skillButton; }
    eng::MenuItem* getSwitchButton() const { return m_switchButton; }
    eng::ProgressTimer* getCooldown() const;
    int getBarWidth() const { return m_barWidth; }
    int getBarHeight() const { return m_barHeight; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    BoidGameMessage() = default;

private:
    eng::Sprite* m_hpBar = nullptr;
    int m_barWidth = 0;
    int m_barHeight = 0;
    float m_barOriginX = 0.0f;
    float m_barOriginY = 0.0f;
    eng::LabelAtlas* m_scoreDigits = nullptr;
    eng::LabelAtlas* m_lifeDigits = nullptr;
    eng::MenuItem* m_skillButton = nullptr;
    eng::LabelAtlas* m_skillCountDigits = nullptr;
    eng::MenuItem* m_switchButton = nullptr;
};
