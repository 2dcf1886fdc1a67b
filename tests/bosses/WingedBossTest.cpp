// Winged boss: creation by level, the curved sweep's directions and course, the decision table,
// the barrage's length with and without wings, the shot counts, contact every fifth box-frame,
// the shadow dash's immunity, death with its wings, and leaving after two player deaths.
#include <cmath>
#include <cstdlib>

#include "BattleTally.h"
#include "BossArena.h"
#include "WingedBossArena.h"

using namespace wingedtest;

namespace {

using Boss = BoidBossCRoleSprite4;

// The value lrand48() % n will give next, without using it up.
long peekRandom(long seed, long n) {
    srand48(seed);
    const long r = lrand48() % n;
    // Seeding again rewinds the generator, so the code under test draws the very number read here.
    // Nothing else may draw in between.
    srand48(seed);
    return r;
}

void killWing(BoidBossCRoleSprite5* wing) {
    // Damage equal to the remaining hit points kills the wing at once, but m_isDead follows about
    // a second later, hence the 1.1 s of frames. The wing must be visible, since a hidden one
    // ignores damage.
    wing->hurt(wing->m_HP);
    testsupport::stepFrames(framesFor(1.1f));
}

}  // namespace

TEST_F(WingedBossArena, CreationByLevelClearsTheSharedStateAndCarriesTwoWings) {
    // Both shared values are spoiled first, so the reset seen after the loop can only come from
    // creating a boss.
    Boss::player_dead_num = 5;
    wingSpr_state = Boss::kStateShadow;
    for (int level = 1; level <= 3; ++level) {
        Boss* boss = Boss::create(3, level);
        ASSERT_NE(boss, nullptr);
        // Levels 1, 2 and 3 give 540, 600 and 660.
        EXPECT_EQ(boss->m_maxHP, 60 * level + 480);
        EXPECT_EQ(boss->m_HP, boss->m_maxHP);
        EXPECT_EQ(boss->m_score, 60);
        EXPECT_FLOAT_EQ(boss->m_rotationOffset, -180.0f);
        EXPECT_FLOAT_EQ(boss->m_maxSpeed, 5.0f);
        EXPECT_FLOAT_EQ(boss->m_maxForce, 2.5f);
        EXPECT_TRUE(boss->m_isSpawning);
        ASSERT_NE(boss->m_leftWing, nullptr);
        ASSERT_NE(boss->m_rightWing, nullptr);
        // The wing sprites are children of the boss node itself, found there by tag, while the
        // body's sprite goes into the manager's batch.
        EXPECT_EQ(boss->getChildByTag(Boss::kTagLeftWing), boss->m_leftWing->m_sprite);
        EXPECT_EQ(boss->getChildByTag(Boss::kTagRightWing), boss->m_rightWing->m_sprite);
        EXPECT_EQ(boss->m_leftWing->m_maxHP, 430);
        EXPECT_EQ(boss->m_leftWing->m_type, 1);
        EXPECT_EQ(boss->m_rightWing->m_type, 2);
    }
    EXPECT_EQ(Boss::player_dead_num, 0);
    EXPECT_EQ(wingSpr_state, Boss::kStateCruise);
}

TEST_F(WingedBossArena, EntryFlightOvershootsThePlayerAndEndsTheSpawn) {
    // Player and start share y = 100, so the flight is level: 640 units along +x, ending at -540 +
    // 768 = 228.
    placePlayer(eng::Vec2(100.0f, 100.0f));
    Boss* boss = addBoss(1, eng::Vec2(-540.0f, 100.0f));
    ASSERT_NE(boss, nullptr);
    // 640 units: one second plus 0.2 s of slowing, ending 1.2 times the distance along the line.
    testsupport::stepFrames(framesFor(1.1f));
    EXPECT_TRUE(boss->m_isSpawning);
    // 1.1 s have passed and up to 0.3 s more are allowed, which brackets the end of the flight at
    // 1.2 s.
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_isSpawning; }, framesFor(0.3f)));
    EXPECT_NEAR(boss->m_spawnPos.x, -540.0f + 1.2f * 640.0f, 1.0f);
    EXPECT_NEAR(boss->m_spawnPos.y, 100.0f, 1.0f);
    // The wings ride on either side of the body.
    testsupport::stepFrames(1);
    // The wing's offset from the body is (15.83, 35.5) in unscaled units; at the scale of 0.55
    // that is a distance of about 21.4, whatever way the body is turned.
    EXPECT_NEAR(boss->m_leftWing->m_sprite->getPosition().distance(boss->m_sprite->getPosition()),
                std::hypot(15.83f * 0.55f, 35.5f * 0.55f), 0.01f);
}

// The eight rows of the sweep, and the player straight right of the centre (dy = 0, dx > 0),
// which belongs to the row for dx dy >= 0, dx >= 0, |dx| > |dy|.
TEST(WingedBossCurve, DirectionsByThePlayersEighthOfThePlane) {
    struct Case {
        float dx, dy;
        int row;
        float u0x, u0y, u1x, u1y, u3x, u3y;
    };
    // Rows 0 to 3 hold offsets with dx dy >= 0 and rows 4 to 7 those with dx dy < 0. A zero counts
    // as positive and a tie between |dx| and |dy| as steep, so (0, 0) falls into row 2. In each
    // row u3 is the opposite of u0, which carries the sweep across the centre.
    const Case cases[] = {
        {-100, -20, 0, 1, -1, 0.9f, 0.1f, -1, 1},   {-20, -100, 1, -1, 1, 0.1f, 0.9f, 1, -1},
        {20, 100, 2, 1, -1, -0.1f, -0.9f, -1, 1},   {100, 20, 3, -1, 1, -0.9f, -0.1f, 1, -1},
        {-20, 100, 4, -1, -1, 0.1f, -0.9f, 1, 1},   {-100, 20, 5, 1, 1, 0.9f, -0.1f, -1, -1},
        {100, -20, 6, -1, -1, -0.9f, 0.1f, 1, 1},   {20, -100, 7, 1, 1, -0.1f, 0.9f, -1, -1},
        {50, 0, 3, -1, 1, -0.9f, -0.1f, 1, -1},     {0, 0, 2, 1, -1, -0.1f, -0.9f, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
        eng::Vec2 u[4];
        EXPECT_EQ(Boss::curveDirections(eng::Vec2(c.dx, c.dy), u), c.row);
        // The table lists plain directions while the function returns unit vectors: (1, -1)
        // becomes about (0.707, -0.707).
        const eng::Vec2 u0 = eng::Vec2(c.u0x, c.u0y).getNormalized();
        const eng::Vec2 u1 = eng::Vec2(c.u1x, c.u1y).getNormalized();
        const eng::Vec2 u3 = eng::Vec2(c.u3x, c.u3y).getNormalized();
        EXPECT_NEAR(u[0].x, u0.x, 1e-6f);
        EXPECT_NEAR(u[0].y, u0.y, 1e-6f);
        EXPECT_NEAR(u[1].x, u1.x, 1e-6f);
        EXPECT_NEAR(u[1].y, u1.y, 1e-6f);
        EXPECT_NEAR(u[3].x, u3.x, 1e-6f);
        EXPECT_NEAR(u[3].y, u3.y, 1e-6f);
        // The third direction is checked for its length only.
        EXPECT_NEAR(u[2].length(), 1.0f, 1e-6f);
    }
}

TEST_F(WingedBossArena, CurvedSweepRunsFromItsStartToItsEndPointAndCruisesAgain) {
    shieldPlayerHP();
    placePlayer(eng::Vec2(388.0f, 182.0f));  // right of and above the centre, wide: row 3
    Boss* boss = settledBoss(2, eng::Vec2(300.0f, 300.0f));
    ASSERT_NE(boss, nullptr);
    // The sweep is laid out around this fixed centre, not around the player, whose offset of (100,
    // 20) from it merely selects the row.
    const eng::Vec2 c(288.0f, 162.0f);
    eng::Vec2 u[4];
    ASSERT_EQ(Boss::curveDirections(playerPos() - c, u), 3);
    // The two jitters the sweep will draw.
    const long seed = 4242;
    srand48(seed);
    // The order of the two draws matters: the start point takes r1 for x and r2 for y, the end
    // point takes them the other way round.
    const float r1 = bossSignedRandom();
    const float r2 = bossSignedRandom();
    // Seeded again so that the sweep draws the same two numbers; no other draw may slip in before
    // remoteCurveMove.
    srand48(seed);
    // Row 3 starts up and to the left: 600 along (-0.707, 0.707) from the centre is about (-136,
    // 586), before the jitter of 40 times each draw.
    const eng::Vec2 q0 = c + u[0] * 600.0f + eng::Vec2(40.0f * r1, 40.0f * r2);
    const eng::Vec2 q3 = c + u[3] * 600.0f + eng::Vec2(40.0f * r2, 40.0f * r1);

    wingSpr_state = Boss::kStateCurve;
    boss->remoteCurveMove();
    EXPECT_TRUE(boss->m_isCurving);
    // The boss first flies to the start point at 600 units a second. That is 10 units a frame, so
    // the tolerance of 12 below allows for about one frame.
    const float toStart = eng::Vec2(300.0f, 300.0f).distance(q0) / 600.0f;
    testsupport::stepFrames(framesFor(toStart) + 1);
    EXPECT_NEAR(boss->m_sprite->getPosition().distance(q0), 0.0f, 12.0f);
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_isCurving; }, framesFor(4.8f)));
    EXPECT_NEAR(boss->m_spawnPos.x, q3.x, 0.5f);
    EXPECT_NEAR(boss->m_spawnPos.y, q3.y, 0.5f);
    EXPECT_EQ(wingSpr_state, Boss::kStateCruise);
    // Timer and decision flag are both cleared, so the boss begins a full new cruise and may
    // decide again at its end.
    EXPECT_FLOAT_EQ(boss->m_phaseTimer, 0.0f);
    EXPECT_FALSE(boss->m_stateDecided);
    // The wings were held idle on the body through the sweep.
    EXPECT_EQ(boss->m_leftWing->m_wingState, Boss::kStateCurve);
    // The wings count as home during the sweep, so there is nothing to recall after it.
    EXPECT_TRUE(boss->m_leftWing->m_isBack);
}

// Level 2: M = 600, so the thresholds are h <= 200 and h <= 400.
TEST_F(WingedBossArena, DecisionTableByHitPointsAndState) {
    // The boss is never added to the arena, so no frame update interferes with the state and hit
    // points set below.
    Boss* boss = Boss::create(3, 2);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->m_maxHP, 600);
    struct Case {
        int hp, state;
        int drawn;        // lrand48() % n the decision takes, or -1 when it draws nothing
        int expected[3];  // result for each value of the draw (or [0] when none)
    };
    // Up to 200 points, states 1 and 5 draw one of three results and state 7 turns into 4 without
    // a draw. From 201 to 400, states 1 and 7 draw one of two, and above 400 the state stays. 201
    // and 401 sit just past the thresholds.
    const Case cases[] = {
        {200, 1, 3, {4, 7, 1}}, {200, 5, 3, {4, 7, 5}}, {200, 7, -1, {4}}, {200, 3, -1, {3}},
        {200, 6, -1, {6}},      {201, 1, 2, {6, 1}},    {400, 7, 2, {6, 7}}, {400, 5, -1, {5}},
        {401, 1, -1, {1}},      {600, 7, -1, {7}},
    };
    for (const Case& c : cases) {
        // Several seeds are tried so that different results of a draw are exercised, not just the
        // one a single seed gives.
        for (long seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "hp " << c.hp << " state " << c.state << " seed " << seed);
            // The draw picks the column: at 200 points in state 1, a draw of 0 gives 4, 1 gives 7
            // and 2 leaves state 1.
            const int expected = c.drawn > 0 ? c.expected[peekRandom(seed, c.drawn)] : c.expected[0];
            srand48(seed);
            boss->m_HP = c.hp;
            // A decision leaves this flag set, so it is cleared before the next one is asked for.
            boss->m_stateDecided = false;
            wingSpr_state = c.state;
            boss->makeNextState();
            EXPECT_EQ(wingSpr_state, expected);
            EXPECT_TRUE(boss->m_stateDecided);
        }
    }
}

TEST_F(WingedBossArena, ShotCountsFollowLevelHitPointsAndTheWings) {
    Boss* boss = Boss::create(3, 2);
    ASSERT_NE(boss, nullptr);
    struct Case {
        int hp;
        bool wingsDead;
        int line, wideFan, fan;
    };
    // With both wings dead each count rises by 2, as from 1, 4, 3 to 3, 6, 5 at full health.
    // Wounds raise the line count at both thresholds, but the two fans only at the first.
    const Case cases[] = {
        {600, false, 1, 4, 3}, {400, false, 2, 5, 4}, {200, false, 3, 5, 4},
        {600, true, 3, 6, 5},  {400, true, 4, 7, 6},  {200, true, 5, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " wings dead " << c.wingsDead);
        // Hit points and death flags are written directly; the counts are worked out from them at
        // each call, so no frame has to pass.
        boss->m_HP = c.hp;
        boss->m_leftWing->m_isDead = c.wingsDead;
        boss->m_rightWing->m_isDead = c.wingsDead;
        EXPECT_EQ(boss->lineShotCount(), c.line);
        EXPECT_EQ(boss->wideFanShotCount(), c.wideFan);
        EXPECT_EQ(boss->fanShotCount(), c.fan);
    }
    // One living wing keeps the base counts.
    boss->m_HP = 600;
    // The right wing is still dead here, so a single living wing is enough to withhold the extra 2
    // shots.
    boss->m_leftWing->m_isDead = false;
    EXPECT_EQ(boss->lineShotCount(), 1);
}

// From the command to the closing state: 0.6 s of opening, then the barrage's limit.
TEST_F(WingedBossArena, BarrageLastsTwoPointSixSecondsOrOnePointFiveWithoutWings) {
    shieldPlayerHP();
    for (const bool wingsDead : {false, true}) {
        SCOPED_TRACE(wingsDead ? "both wings dead" : "wings alive");
        Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
        ASSERT_NE(boss, nullptr);
        if (wingsDead) {
            killWing(boss->m_leftWing);
            killWing(boss->m_rightWing);
            ASSERT_TRUE(boss->m_leftWing->m_isDead && boss->m_rightWing->m_isDead);
        }
        // Timer and flag are set as after a decision just taken, so the barrage starts from the
        // command given here.
        boss->m_phaseTimer = 0.0f;
        boss->m_stateDecided = true;
        wingSpr_state = Boss::kStateOpenWings;
        int frames = 0;
        ASSERT_TRUE(testsupport::stepUntil(
            [&] {
                // Counts the calls of the condition, one more than the frames stepped, which is
                // why 1 is taken off below.
                ++frames;
                return wingSpr_state == Boss::kStateClosing;
            },
            framesFor(5.0f)));
        const float limit = wingsDead ? 1.5f : 2.6f;
        const float seconds = float(frames - 1) * kFrame;
        // With wings the expected time is 0.6 + 2.6 = 3.2 s, checked between 3.1 and 3.4; without
        // them it is 0.6 + 1.5 = 2.1 s, checked between 2.0 and 2.3.
        EXPECT_GT(seconds, 0.5f + limit);
        EXPECT_LT(seconds, 0.8f + limit);
        EXPECT_FALSE(boss->m_isOpeningWings);
        EXPECT_FALSE(boss->isScheduled(&Boss::shotBullet031));
        EXPECT_EQ(boss->m_leftWing->m_wingState, Boss::kStateCruise);
        // This boss has to be gone before the next pass adds another, since wingSpr_state is
        // shared between bosses. For the same reason the state is put back by hand afterwards.
        boss->hurt(boss->m_HP);
        testsupport::stepFrames(framesFor(1.1f));
        wingSpr_state = Boss::kStateCruise;
    }
}

TEST_F(WingedBossArena, ContactCostsOneHitPointOnTheFifthOverlappingBoxFrame) {
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 300.0f));
    ASSERT_NE(boss, nullptr);
    // Find a spot for the ship where exactly one of the boss's boxes meets its box.
    const eng::Vec2 body = boss->m_sprite->getPosition();
    bool placed = false;
    // The ship is moved up through the body in half units until it meets one box. Contact is
    // counted per box, so with two boxes met each call would count twice and the fifth call would
    // no longer be the one that hurts.
    for (float dy = -60.0f; dy < 60.0f && !placed; dy += 0.5f) {
        placePlayer(body + eng::Vec2(0.0f, dy));
        const eng::Rect box = m_player->getCollideBox();
        int meeting = 0;
        for (const eng::Rect& r : boss->m_collideBoxes) meeting += r.intersectsRect(box) ? 1 : 0;
        // The ship must also overlap the bounding box of the whole sprite, not just one of the
        // inner boxes.
        placed = meeting == 1 && box.intersectsRect(boss->m_sprite->getBoundingBox());
    }
    ASSERT_TRUE(placed);
    m_player->m_hasShield = false;
    const int playerHP = m_player->m_HP;
    const int bossHP = boss->m_HP;
    // Four calls only fill the counter. The fifth takes a point from ship and boss alike and sets
    // the counter back to 0.
    for (int i = 0; i < 4; ++i) boss->detectCollideWithPlayer();
    EXPECT_EQ(m_player->m_HP, playerHP);
    EXPECT_EQ(boss->m_HP, bossHP);
    boss->detectCollideWithPlayer();
    EXPECT_EQ(m_player->m_HP, playerHP - 1);
    EXPECT_EQ(boss->m_HP, bossHP - 1);
    EXPECT_EQ(boss->m_contactCount, 0);
    // Nothing under a shield.
    m_player->m_hasShield = true;
    // Ten calls would be worth two hits, so an unchanged value shows that the shield stops them.
    for (int i = 0; i < 10; ++i) boss->detectCollideWithPlayer();
    EXPECT_EQ(m_player->m_HP, playerHP - 1);
}

TEST_F(WingedBossArena, ShadowDashHidesTheBossFromDamageAndBringsItBack) {
    shieldPlayerHP();
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    wingSpr_state = Boss::kStateShadow;
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_sprite->isVisible(); }, framesFor(1.5f)));
    EXPECT_FALSE(boss->m_leftWing->m_sprite->isVisible());
    EXPECT_FALSE(boss->m_rightWing->m_sprite->isVisible());
    const int hp = boss->m_HP;
    // 1000 is more than the boss's 540 or a wing's 430, so a single hit getting through would
    // kill.
    boss->hurt(1000);
    boss->m_leftWing->hurt(1000);
    EXPECT_EQ(boss->m_HP, hp);
    EXPECT_EQ(boss->m_leftWing->m_HP, 430);
    // The ship on the hidden boss takes no contact damage.
    placePlayer(boss->m_sprite->getPosition());
    // Ten frames are twice the five that cost a point on a visible boss.
    const int playerHP = m_player->m_HP;
    testsupport::stepFrames(10);
    EXPECT_EQ(m_player->m_HP, playerHP);
    // Back after the run and 4 s of waiting; at full health it cruises again.
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_isShadowing; }, framesFor(8.0f)));
    EXPECT_TRUE(boss->m_sprite->isVisible());
    EXPECT_TRUE(boss->m_leftWing->m_sprite->isVisible());
    EXPECT_EQ(wingSpr_state, Boss::kStateCruise);
    // The boss comes back on a circle of 560 around the centre; the slack of 36 x 1.5 = 54 lets
    // the distance lie between 506 and 614.
    EXPECT_NEAR(boss->m_spawnPos.distance(eng::Vec2(288.0f, 162.0f)), 560.0f, 36.0f * 1.5f);
}

TEST_F(WingedBossArena, ShadowDashEndsInTheBarrageOrTheSweepWhenWounded) {
    shieldPlayerHP();
    Boss* boss = settledBoss(2, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    struct Case {
        int hp, state;
    };
    // At level 2 the boss has 600 points, so 200 and 400 are the upper edges of the two wounded
    // ranges: the lower leads to the barrage, the upper to the sweep.
    for (const Case c : {Case{200, Boss::kStateOpenWings}, Case{400, Boss::kStateCurve}}) {
        boss->m_HP = c.hp;
        boss->m_stateDecided = false;
        // The closing step of the dash is called on its own, without the flight and the wait
        // before it.
        boss->shadowMove_4();
        EXPECT_EQ(wingSpr_state, c.state);
        // The flag stays set, so the state chosen here is not decided over again.
        EXPECT_TRUE(boss->m_stateDecided);
    }
}

TEST_F(WingedBossArena, DeathTakesTheVisibleWingsWithItAndScores) {
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    const int score = m_player->m_score;
    const long bosses = BattleTally::kills(BattleTally::kBoss);
    boss->hurt(boss->m_HP);
    EXPECT_FALSE(boss->m_sprite->isVisible());
    // The blow is dealt to the boss alone; the wings lose their points through its death, because
    // they are visible.
    EXPECT_LE(boss->m_leftWing->m_HP, 0);
    EXPECT_LE(boss->m_rightWing->m_HP, 0);
    // 60 for the boss and 50 for each wing; only the boss drops items and counts as a kill.
    EXPECT_EQ(m_player->m_score, score + 60 + 2 * 50);
    EXPECT_EQ(itemCount(), 2);
    EXPECT_EQ(BattleTally::kills(BattleTally::kBoss), bosses + 1);
    // Hiding, score and items come at once with the fatal blow, while m_isDead waits about a
    // second more.
    EXPECT_FALSE(boss->m_isDead);
    testsupport::stepFrames(framesFor(1.1f));
    EXPECT_TRUE(boss->m_isDead);
}

TEST_F(WingedBossArena, TwoPlayerDeathsSendTheBossAwayWithoutScoreOrItems) {
    shieldPlayerHP();
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 400.0f));
    ASSERT_NE(boss, nullptr);
    testsupport::stepFrames(30);
    // One death of the player is not enough; the boss leaves at the second.
    Boss::player_dead_num = 1;
    testsupport::stepFrames(2);
    EXPECT_FALSE(boss->m_isQuitting);
    Boss::player_dead_num = 2;
    // Start and direction are taken before the step that begins the retreat, because the course is
    // fixed from the positions at that moment.
    const eng::Vec2 start = boss->m_sprite->getPosition();
    const eng::Vec2 towards = (playerPos() - start).getNormalized();
    testsupport::stepFrames(1);
    EXPECT_TRUE(boss->m_isQuitting);
    EXPECT_EQ(wingSpr_state, Boss::kStateLeaving);
    EXPECT_EQ(boss->m_leftWing->m_wingState, Boss::kStateLeaving);
    // Read after the retreat has begun, so the comparison at the end covers the whole flight out.
    const int score = m_player->m_score;
    ASSERT_TRUE(testsupport::stepUntil([&] { return boss->m_isDead; }, framesFor(3.6f)));
    // It flew 1480 units through the player's direction and left silently.
    const eng::Vec2 moved = boss->m_sprite->getPosition() - start;
    EXPECT_NEAR(moved.x, towards.x * 1480.0f, 8.0f);
    EXPECT_NEAR(moved.y, towards.y * 1480.0f, 8.0f);
    // It ends hidden and dead with both wings, as after a kill, but score and items stay as they
    // were.
    EXPECT_FALSE(boss->m_sprite->isVisible());
    EXPECT_TRUE(boss->m_leftWing->m_isDead);
    EXPECT_TRUE(boss->m_rightWing->m_isDead);
    EXPECT_EQ(m_player->m_score, score);
    EXPECT_EQ(itemCount(), 0);
}

TEST_F(WingedBossArena, SprintFromAStandingPlayerStartsAlongPlusX) {
    shieldPlayerHP();
    Boss* boss = settledBoss(1, eng::Vec2(288.0f, 250.0f));
    ASSERT_NE(boss, nullptr);
    // The player stands straight below the boss and has no movement step, so a sprint aimed at the
    // ship would change y. The unchanged y below shows that the run goes along +x instead.
    const eng::Vec2 start = boss->m_sprite->getPosition();
    wingSpr_state = Boss::kStateSprint;
    testsupport::stepFrames(1);
    ASSERT_TRUE(boss->m_isSprinting);
    // With the frame already stepped this makes 30 frames, or half a second, in which the boss
    // covers about 80 units.
    testsupport::stepFrames(framesFor(0.5f) - 1);
    const eng::Vec2 moved = boss->m_sprite->getPosition() - start;
    EXPECT_GT(moved.x, 75.0f);
    EXPECT_LE(moved.x, 80.5f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
    ASSERT_TRUE(testsupport::stepUntil([&] { return !boss->m_isSprinting; }, framesFor(1.5f)));
    EXPECT_EQ(wingSpr_state, Boss::kStateCruise);
}
