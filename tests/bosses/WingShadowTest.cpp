// Wings of the winged boss: the detached attack and its end-of-attack handshake through
// wingSpr_state, the recall and the lost manoeuvre after it, opposite circling senses, each
// wing's own barrage limit, deaths (own, with the boss, hidden), and the player's weapons
// hitting the wings' boxes.
#include <cmath>

#include "BattleTally.h"
#include "WingedBossArena.h"

using namespace wingedtest;

namespace {
using Boss = BoidBossCRoleSprite4;
using Wing = BoidBossCRoleSprite5;

bool isManoeuvre(int state) {
    return state == Boss::kStateOpenWings || state == Boss::kStateSprint || state == Boss::kStateCurve ||
           state == Boss::kStateShadow;
}
}  // namespace

TEST_F(WingedBossArena, DetachedAttackEndsThroughWingSprStateAndTheFirstDrawIsLost) {
    shieldPlayerHP();
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    Wing* left = boss->m_leftWing;
    Wing* right = boss->m_rightWing;

    // Six seconds of cruise with the wings on the body, then they detach.
    ASSERT_TRUE(testsupport::stepUntil([&] { return left->m_wingState == Boss::kStateDetached; }, framesFor(6.1f)));
    EXPECT_NEAR(boss->m_phaseTimer, 6.0f, 0.05f);
    testsupport::stepFrames(framesFor(2.0f));
    EXPECT_FALSE(left->m_isBack);
    EXPECT_GT(left->m_sprite->getPosition().distance(boss->m_sprite->getPosition()), 40.0f);
    EXPECT_EQ(wingSpr_state, Boss::kStateCruise);

    // After 7 s of attack a wing reports the end of the attack, and the boss recalls both.
    ASSERT_TRUE(testsupport::stepUntil([&] { return wingSpr_state == Boss::kStateRecall; }, framesFor(5.5f)));
    EXPECT_GT(left->m_attackTimer, 7.0f);
    ASSERT_TRUE(testsupport::stepUntil([&] { return isManoeuvre(wingSpr_state); }, framesFor(20.0f)));
    EXPECT_TRUE(left->m_isBack && right->m_isBack);
    EXPECT_FLOAT_EQ(boss->m_phaseTimer, 0.0f);

    // Next frame the wing, still commanded to attack with its timer above 7 s, reports again.
    testsupport::stepFrames(1);
    EXPECT_EQ(wingSpr_state, Boss::kStateRecall);
    testsupport::stepFrames(2);
    EXPECT_EQ(left->m_wingState, Boss::kStateCruise);
    EXPECT_FLOAT_EQ(left->m_attackTimer, 0.0f);

    // Another 6 s of cruise in state 3, a recall of wings already home, and this draw holds.
    ASSERT_TRUE(testsupport::stepUntil([&] { return isManoeuvre(wingSpr_state); }, framesFor(6.2f)));
    const int drawn = wingSpr_state;
    testsupport::stepFrames(1);
    EXPECT_TRUE(wingSpr_state == drawn || isManoeuvre(wingSpr_state)) << wingSpr_state;
    EXPECT_NE(wingSpr_state, Boss::kStateRecall);
}

TEST_F(WingedBossArena, LeftAndRightWingsCircleThePlayerInOppositeSenses) {
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    const eng::Vec2 player = playerPos();
    const float radius = 576.0f * 0.5f - 30.0f;
    for (Wing* wing : {boss->m_leftWing, boss->m_rightWing}) {
        for (const eng::Vec2& offset : {eng::Vec2(250.0f, 0.0f), eng::Vec2(-180.0f, 180.0f), eng::Vec2(0.0f, -240.0f)}) {
            wing->m_sprite->setPosition(player + offset);
            // Whatever the wing was doing, the sense is its own.
            wing->m_velocity = eng::Vec2(-offset.y, offset.x).getNormalized();
            wing->moveCircle(player, radius, 3.5f);
            const eng::Vec2 v = wing->m_velocity;
            const float sense = offset.x * v.y - offset.y * v.x;
            if (wing->m_type == Wing::kLeftWing) EXPECT_LT(sense, 0.0f);
            else EXPECT_GT(sense, 0.0f);
        }
    }
}

TEST_F(WingedBossArena, EachWingEndsItsOwnBarrageAfterThreeSeconds) {
    shieldPlayerHP();
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    Wing* left = boss->m_leftWing;
    boss->m_stateDecided = true;
    wingSpr_state = Boss::kStateOpenWings;
    ASSERT_TRUE(testsupport::stepUntil([&] { return left->isScheduled(&Wing::shotBullet021); }, 3));
    EXPECT_TRUE(left->m_hasTarget);
    int frames = 0;
    // The boss's barrage runs 0.6 s + 2.6 s; the wing's own ends first, after 3 s.
    ASSERT_TRUE(testsupport::stepUntil(
        [&] {
            ++frames;
            return left->m_wingState == Boss::kStateCruise;
        },
        framesFor(3.5f)));
    EXPECT_EQ(wingSpr_state, Boss::kStateOpenWings);
    EXPECT_GT(float(frames - 1) * kFrame, 3.0f);
    EXPECT_LT(float(frames - 1) * kFrame, 3.2f);
    EXPECT_FALSE(left->m_hasTarget);
    EXPECT_FLOAT_EQ(left->m_openWingTimer, 0.0f);
}

TEST_F(WingedBossArena, WingKilledWhileDetachedScoresAndDropsAndOnlyTheOtherIsRecalled) {
    shieldPlayerHP();
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    Wing* left = boss->m_leftWing;
    Wing* right = boss->m_rightWing;
    ASSERT_TRUE(testsupport::stepUntil([&] { return left->m_wingState == Boss::kStateDetached; }, framesFor(6.1f)));
    testsupport::stepFrames(framesFor(1.0f));
    const int score = m_player->m_score;
    const long bosses = BattleTally::kills(BattleTally::kBoss);
    left->hurt(left->m_HP);
    EXPECT_FALSE(left->m_sprite->isVisible());
    EXPECT_EQ(m_player->m_score, score + 50);
    EXPECT_EQ(itemCount(), 2);
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), bosses + 1);
    testsupport::stepFrames(framesFor(1.1f));
    EXPECT_TRUE(left->m_isDead);
    // The recall waits only for the living wing.
    ASSERT_TRUE(testsupport::stepUntil([&] { return isManoeuvre(wingSpr_state); }, framesFor(25.0f)));
    EXPECT_TRUE(right->m_isBack);
    EXPECT_FALSE(left->m_isBack);
    EXPECT_EQ(boss->m_HP, boss->m_maxHP);
}

TEST_F(WingedBossArena, AWingHiddenWhenTheBossDiesSurvivesIt) {
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    boss->m_leftWing->m_sprite->setVisible(false);
    boss->hurt(boss->m_HP);
    EXPECT_EQ(boss->m_leftWing->m_HP, 430);
    EXPECT_LE(boss->m_rightWing->m_HP, 0);
    // The right wing died with the boss: its points, no items of its own.
    EXPECT_EQ(itemCount(), 2);
}

// The player's bullet and special skill reach the wings through their own boxes.
TEST_F(WingedBossArena, PlayerWeaponsHitTheWingsBoxesAndTheBodysBoxes) {
    placePlayer(eng::Vec2(-150.0f, -300.0f));
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 300.0f));
    ASSERT_NE(boss, nullptr);
    // The body stands still; the wings keep updating their boxes where the body left them.
    boss->unscheduleUpdate();
    Wing* left = boss->m_leftWing;
    const double r = double(boss->m_sprite->getRotation() - boss->m_rotationOffset) * 3.14159265358979323846 / 180.0;
    const eng::Vec2 right(float(std::cos(r)), float(-std::sin(r)));

    // From outside the left wing, towards the body: the wing is the first thing met.
    const eng::Vec2 wingAt = left->m_sprite->getPosition();
    const eng::Vec2 from = wingAt - right * 60.0f;
    m_playerBullets->createBulletByVector(0, 1, 1, from.x, from.y, 1, 1, 1, right);
    testsupport::stepFrames(framesFor(0.3f));
    EXPECT_EQ(left->m_HP, 429);
    EXPECT_EQ(boss->m_HP, boss->m_maxHP);

    // Straight at the body from in front of it.
    const eng::Vec2 bodyAt = boss->m_sprite->getPosition();
    const eng::Vec2 forward(float(std::sin(r)), float(std::cos(r)));
    const eng::Vec2 front = bodyAt + forward * 80.0f;
    m_playerBullets->createBulletByVector(0, 1, 1, front.x, front.y, 1, 1, 1, forward * -1.0f);
    testsupport::stepFrames(framesFor(0.3f));
    EXPECT_EQ(boss->m_HP, boss->m_maxHP - 1);
    EXPECT_EQ(left->m_HP, 429);

    // The special skill on top of them takes 12 from the boss and from each wing.
    placePlayer(bodyAt);
    m_player->m_specSkillCount = 1;
    const int bossHP = boss->m_HP;
    const int rightHP = boss->m_rightWing->m_HP;
    m_player->shootSpecSkill1();
    testsupport::stepFrames(2);
    EXPECT_EQ(boss->m_HP, bossHP - 12);
    EXPECT_EQ(left->m_HP, 429 - 12);
    EXPECT_EQ(boss->m_rightWing->m_HP, rightHP - 12);
}
