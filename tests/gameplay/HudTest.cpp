// The HUD refreshed from the ship: score and reserve-life digits, the hit-point bar cut from the
// right, the skill button's charge display, its 100-frame cooldown, and the weapon switch.
#include <string>

#include "BoidGameMessage.h"
#include "GameSceneFixture.h"

// Each test sets fields on the live ship, then either calls one HUD method directly or steps whole
// frames, and reads the result from the HUD's nodes. The fixture starts a full game first, so both
// pointers refer to objects of the running scene and are valid only until TearDown resets the
// engine. Sounds are checked through the null backend's record of what was played.
class Hud : public GameSceneFixture {
protected:
    void SetUp() override {
        // The base class must run first: it creates the engine and sets the globals that
        // startGame() reads. A test that changes those globals afterwards has no effect on this
        // ship.
        GameSceneFixture::SetUp();
        startGame();
        hud = BoidGameManager::m_pGameMessage;
        ship = BoidGameManager::m_pPlayer;
        ASSERT_TRUE(hud && ship);
    }
    bool playedEffect(const std::string& name) const {
        for (const std::string& p : testsupport::nullBackend().effectsPlayed())
            if (p.find(name) != std::string::npos) return true;
        return false;
    }
    float cooldown() const { return hud->getCooldown()->getPercentage(); }

    BoidGameMessage* hud = nullptr;
    BoidPlayerSprite* ship = nullptr;
};

// The display stops at nine digits even when the score is larger, up to the highest int.
TEST_F(Hud, ScoreDigitsStopAtNineNines) {
    struct Case {
        int score;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"}, {350, "350"}, {999999999, "999999999"}, {1000000000, "999999999"}, {2147483647, "999999999"}};
    for (const Case& c : cases) {
        ship->m_score = c.score;
        hud->showScore();
        EXPECT_EQ(hud->getScoreDigits()->getString(), c.shown) << c.score;
    }
}

TEST_F(Hud, LifeDigitsShowTheReserveAndKeepTheirValueAtZero) {
    struct Case {
        int lives;
        const char* shown;
    };
    // The order matters. The digits show lives minus one, but zero lives leaves the old text: 3
    // shows "2", 0 keeps it, 1 shows "0".
    const Case sequence[] = {{3, "2"}, {0, "2"}, {1, "0"}, {0, "0"}, {99, "98"}};
    for (const Case& c : sequence) {
        ship->m_lives = c.lives;
        hud->showLife();
        EXPECT_EQ(hud->getLifeDigits()->getString(), c.shown) << c.lives;
    }
}

TEST_F(Hud, HitPointBarShrinksFromTheRight) {
    eng::Sprite* bar = hud->getHpBar();
    ASSERT_NE(bar, nullptr);
    // Taken before any change. The origin must stay put while the width shrinks, which is what
    // makes the cut come from the right.
    const eng::Vec2 origin = bar->getTextureRect().origin;
    const float full = static_cast<float>(hud->getBarWidth());
    ASSERT_GT(full, 0.0f);
    // With a maximum of 80, the fractions are exact: 40 / 80 leaves half of the bar and 20 / 80 a
    // quarter.
    ship->m_maxHP = 80;
    struct Case {
        int hp;
        float width;
    };
    const Case cases[] = {{80, full}, {40, full * 0.5f}, {20, full * 0.25f}, {0, 0.0f}};
    for (const Case& c : cases) {
        ship->m_HP = c.hp;
        hud->showHp();
        EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, c.width) << c.hp;
        EXPECT_EQ(bar->getTextureRect().origin, origin);
        EXPECT_FLOAT_EQ(bar->getTextureRect().size.height, static_cast<float>(hud->getBarHeight()));
    }
}

TEST_F(Hud, SkillButtonDimsAndHidesItsCountWithoutCharges) {
    ship->m_specSkillCount = 0;
    hud->showSpecSkill();
    EXPECT_EQ(hud->getSkillButton()->getOpacity(), 150);
    EXPECT_FALSE(hud->getSkillCountDigits()->isVisible());

    ship->m_specSkillCount = 3;
    hud->showSpecSkill();
    EXPECT_EQ(hud->getSkillButton()->getOpacity(), 255);
    EXPECT_TRUE(hud->getSkillCountDigits()->isVisible());
    EXPECT_EQ(hud->getSkillCountDigits()->getString(), "3");
}

// A shot spends one charge and sets the cooldown to 100, which then falls by 1 per frame. After 99
// frames 1 is left and a shot is still refused; the next frame frees the button.
TEST_F(Hud, SkillFiresOncePerHundredFrameCooldown) {
    ASSERT_NE(hud->getCooldown(), nullptr);
    EXPECT_EQ(hud->getCooldown()->getTag(), 8);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);
    ship->m_specSkillCount = 3;

    hud->shootSpecSkill(nullptr);
    EXPECT_EQ(ship->m_specSkillCount, 2);
    EXPECT_FLOAT_EQ(cooldown(), 100.0f);
    EXPECT_TRUE(playedEffect("Music/speclip928_5.wav"));

    testsupport::stepFrames(99);
    EXPECT_FLOAT_EQ(cooldown(), 1.0f);
    hud->shootSpecSkill(nullptr);
    EXPECT_EQ(ship->m_specSkillCount, 2) << "still cooling down";

    testsupport::stepFrames(1);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);
    testsupport::stepFrames(1);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f) << "the cooldown does not go below empty";
    hud->shootSpecSkill(nullptr);
    EXPECT_EQ(ship->m_specSkillCount, 1);
}

// Tries each condition with the other one satisfied, so neither can hide a failure of the other. A
// refused shot must spend nothing, start no cooldown and play no sound.
TEST_F(Hud, SkillDoesNothingForADestroyedShipOrWithoutCharges) {
    ship->m_specSkillCount = 2;
    ship->m_isDead = true;
    hud->shootSpecSkill(nullptr);
    EXPECT_EQ(ship->m_specSkillCount, 2);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);

    ship->m_isDead = false;
    ship->m_specSkillCount = 0;
    hud->shootSpecSkill(nullptr);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);
    EXPECT_FALSE(playedEffect("Music/speclip928_5.wav"));
}

// With two types unlocked the switch goes from 1 to 2 and then wraps back to 1, never to 0.
TEST_F(Hud, SwitchButtonCyclesTheUnlockedTypesWithAClick) {
    ship->m_maxBulletType = 2;
    hud->switchWeapon(nullptr);
    EXPECT_EQ(ship->m_bulletType, 2);
    hud->switchWeapon(nullptr);
    EXPECT_EQ(ship->m_bulletType, 1);
    EXPECT_TRUE(playedEffect("Music/btncli02.wav"));
}

// No show method is called here, so the new digits can only come from the frame's own update.
TEST_F(Hud, EveryFrameRefreshesFromTheShip) {
    ship->m_score = 777;
    ship->m_lives = 5;
    ship->m_specSkillCount = 4;
    testsupport::stepFrames(1);
    EXPECT_EQ(hud->getScoreDigits()->getString(), "777");
    EXPECT_EQ(hud->getLifeDigits()->getString(), "4");
    EXPECT_EQ(hud->getSkillCountDigits()->getString(), "4");
}
