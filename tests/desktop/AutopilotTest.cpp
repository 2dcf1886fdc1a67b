// The autopilot's decisions and the input adapter's device arithmetic: the bot flees what is
// near, goes for items, aims at the nearest enemy and calls for the skill when crowded.
#include <gtest/gtest.h>

#include "Autopilot.h"
#include "GameProbe.h"
#include "InputAdapter.h"
#include "RunReport.h"

namespace {

using eng::Vec2;

// Leaves the lists of enemies, missiles, bullets and items empty, so each test fills just those it
// is about and the sticks can only answer to them.
host::GameSurroundings around(Vec2 ship) {
    host::GameSurroundings s;
    s.ship = ship;
    return s;
}

TEST(Autopilot, FleesANearEnemyAndAimsAtIt) {
    host::GameSurroundings s = around(Vec2(100, 100));
    // The near enemy is 60 units to the right, the other about 707 away on the diagonal. Aiming at
    // the far one would give about 0.707 on both axes, so an aim of (1, 0) shows that the nearest
    // was picked.
    s.enemies = {Vec2(160, 100), Vec2(600, 600)};
    // The second argument is the middle to drift back to. With nullopt there is no such pull, so
    // the move comes from the surroundings alone.
    const host::BotSticks b = host::Autopilot::decide(s, std::nullopt);
    EXPECT_LT(b.move.x, 0.0f);
    EXPECT_NEAR(b.move.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.aim.x, 1.0f, 1e-3f);
    // The y bound is wider than the x bound because a small tilt hardly shows in x: a unit aim
    // with y = 0.02 still has x of about 0.9998, inside the 1e-3 allowed above.
    EXPECT_NEAR(b.aim.y, 0.0f, 0.02f);
    EXPECT_FALSE(b.crowded);
    // A stick can't be pushed past full deflection. The extra 0.0001 only allows for float
    // rounding.
    EXPECT_LE(b.move.length(), 1.0001f);
}

TEST(Autopilot, DodgesMissilesAndAWeakBotRamsInstead) {
    host::GameSurroundings s = around(Vec2(100, 100));
    s.missiles = {Vec2(100, 160)};
    // The missile is 60 units straight up, so fleeing means a negative y, and by more than half
    // deflection.
    EXPECT_LT(host::Autopilot::decide(s, std::nullopt).move.y, -0.5f) << "a missile is fled";
    EXPECT_NEAR(host::Autopilot::decide(s, std::nullopt, 0.0f).move.y, 0.0f, 1e-4f) << "skill 0 does not dodge";
    // The missile has to go before the next checks, or its push would mix with the answer to the
    // enemy.
    s.missiles.clear();
    s.enemies = {Vec2(160, 100)};
    EXPECT_LT(host::Autopilot::decide(s, std::nullopt, 1.0f).move.x, 0.0f);
    // Same enemy at the same 60 units, but the skill flips the sign of the move: at 1 the bot
    // backs off to the left, at 0 it flies right, into it.
    EXPECT_GT(host::Autopilot::decide(s, std::nullopt, 0.0f).move.x, 0.5f) << "skill 0 flies at the enemy";
    // Its aim drifts off the target, by at most the error bound.
    const Vec2 aim = host::Autopilot::decide(s, std::nullopt, 0.0f).aim;
    // The enemy lies exactly along +x, so for a unit aim x is the cosine of the error, and 0.8
    // allows a drift of up to about 37 degrees.
    EXPECT_GT(aim.x, 0.8f);
}

TEST(Autopilot, ClosesInOnAFarEnemy) {
    host::GameSurroundings s = around(Vec2(0, 0));
    // At 500 units the enemy attracts instead of repelling, the opposite of the 60 units in the
    // flee test. The ship already stands on the middle given below, so that adds no pull of its
    // own.
    s.enemies = {Vec2(0, 500)};
    const host::BotSticks b = host::Autopilot::decide(s, Vec2(0, 0));
    EXPECT_GT(b.move.y, 0.5f);
    EXPECT_NEAR(b.aim.y, 1.0f, 1e-3f);
}

TEST(Autopilot, NearBulletOutweighsAnItem) {
    host::GameSurroundings s = around(Vec2(0, 0));
    // Bullet and item lie in the same direction, 20 and 200 units up, so fleeing one and fetching
    // the other oppose each other on a single axis and the sign of y tells which won.
    s.bullets = {Vec2(0, 20)};
    s.items = {Vec2(0, 200)};
    const host::BotSticks b = host::Autopilot::decide(s, std::nullopt);
    EXPECT_LT(b.move.y, 0.0f);
    EXPECT_EQ(b.aim, Vec2());  // nothing to shoot
}

TEST(Autopilot, GoesForItemsAndBackTowardTheMiddle) {
    host::GameSurroundings s = around(Vec2(0, 0));
    // The items are on opposite sides, 100 units to the left and 250 to the right, so the sign of
    // x shows the choice.
    s.items = {Vec2(-100, 0), Vec2(250, 0)};
    host::BotSticks b = host::Autopilot::decide(s, std::nullopt);
    EXPECT_LT(b.move.x, 0.0f);  // the nearer item
    s.items.clear();
    b = host::Autopilot::decide(s, Vec2(0, 1000));
    EXPECT_GT(b.move.y, 0.0f);
    // The pull to the middle has a dead zone: it acts at 1000 units and is gone at 50. The move is
    // then exactly zero, which is why the check needs no tolerance.
    b = host::Autopilot::decide(s, Vec2(0, 50));  // already near the middle: stays
    EXPECT_EQ(b.move, Vec2());
}

TEST(Autopilot, CrowdedWhenSixEnemiesAreClose) {
    host::GameSurroundings s = around(Vec2(0, 0));
    // Five enemies at 100 to about 108 units stay just under the limit. The sixth comes from the
    // other side, so the count covers all directions around the ship.
    for (int i = 0; i < 5; ++i) s.enemies.push_back(Vec2(100.0f, static_cast<float>(i * 10)));
    EXPECT_FALSE(host::Autopilot::decide(s, std::nullopt).crowded);
    s.enemies.push_back(Vec2(-100, 0));
    EXPECT_TRUE(host::Autopilot::decide(s, std::nullopt).crowded);
}

TEST(InputAdapter, KeysAndMouseGiveUnitDeflections) {
    EXPECT_EQ(host::InputAdapter::keyMovement(false, false, false, false), Vec2());
    // The arguments are up, down, left, right.
    EXPECT_EQ(host::InputAdapter::keyMovement(true, true, false, true), Vec2(1, 0));  // up and down cancel
    const Vec2 diag = host::InputAdapter::keyMovement(true, false, true, false);
    // Two keys at once would add up to a length of about 1.41. The result is scaled back to 1, so
    // diagonal flight is no faster than straight flight.
    EXPECT_NEAR(diag.length(), 1.0f, 1e-5f);
    EXPECT_LT(diag.x, 0.0f);
    EXPECT_GT(diag.y, 0.0f);
    const Vec2 aim = host::InputAdapter::aimToward(Vec2(288, 162), Vec2(300, 400));
    EXPECT_NEAR(aim.length(), 1.0f, 1e-5f);
    // The offset is (12, 238) with a length of about 238.3, so x is about 0.05. That is far enough
    // off the axis that the plain unit vector must come back without a nudge.
    EXPECT_NEAR(aim.x, 12.0f / Vec2(12, 238).length(), 1e-5f);
    // Straight up or sideways the ship would not turn: the aim is nudged off the axis.
    for (const Vec2& to : {Vec2(288, 400), Vec2(288, 10), Vec2(10, 162), Vec2(500, 162)}) {
        const Vec2 a = host::InputAdapter::aimToward(Vec2(288, 162), to);
        // Squaring drops the sign: each part must be more than 0.01 in size, to either side.
        EXPECT_GT(a.x * a.x, 0.0001f);
        EXPECT_GT(a.y * a.y, 0.0001f);
        EXPECT_NEAR(a.length(), 1.0f, 1e-5f);
        // A positive dot product means the nudged aim still points toward the target and was not
        // flipped.
        EXPECT_GT(a.dot(to - Vec2(288, 162)), 0.0f);
    }
    // Two equal points have no direction, so the answer is the zero vector and not a division by
    // zero.
    EXPECT_EQ(host::InputAdapter::aimToward(Vec2(5, 5), Vec2(5, 5)), Vec2());
}

TEST(RunReport, GameKeysOnlyWhenAGameRan) {
    host::RunReport r;
    r.frames = 120;
    r.frameWidth = 1280;
    r.frameHeight = 720;
    r.designWidth = 576;
    r.designHeight = 324;
    std::string json = host::reportJson(r);
    for (const char* key : {"\"frames\": 120", "\"frame_width\": 1280", "\"frame_height\": 720",
                            "\"design_width\": 576", "\"design_height\": 324", "\"startup_ms\"", "\"peak_nodes\"",
                            "\"max_draw_calls\"", "\"logic_ms_avg\"", "\"draw_ms_avg\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    // gameRan is still false here, so the keys of the game must be absent altogether, not written
    // as zeros.
    EXPECT_EQ(json.find("\"wave\""), std::string::npos);
    r.gameRan = true;
    r.game.wave = 5;
    r.game.score = 1234;
    r.game.lives = 2;
    r.deaths = 3;
    r.everGameOver = true;
    json = host::reportJson(r);
    for (const char* key : {"\"wave\": 5", "\"score\": 1234", "\"lives\": 2", "\"deaths\": 3", "\"game_over\": true"})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

TEST(RunReport, PeakLiveAndKillsHaveOneKeyPerKind) {
    host::RunReport r;
    r.gameRan = true;
    r.peakLive[BattleTally::kElite] = 4;
    r.peakLive[BattleTally::kLaserWall] = 2;
    r.kills[BattleTally::kTurret] = 7;
    const std::string json = host::reportJson(r);
    // Cuts out one named object, from its key to the first closing brace, so it works only while
    // that object has no braces inside. A missing key gives an empty string, which makes the
    // searches for keys below fail.
    const auto object = [&json](const std::string& name) {
        const std::size_t at = json.find("\"" + name + "\": {");
        return at == std::string::npos ? std::string() : json.substr(at, json.find('}', at) - at + 1);
    };
    const std::string live = object("peak_live");
    const std::string kills = object("kills");
    for (const char* key : BattleTally::kKeys) {
        EXPECT_NE(live.find(std::string("\"") + key + "\": "), std::string::npos) << key;
        // Laser walls are counted while alive but have no entry among the kills.
        if (std::string(key) != "laser_wall") {
            EXPECT_NE(kills.find(std::string("\"") + key + "\": "), std::string::npos) << key;
        }
    }
    EXPECT_NE(live.find("\"elite\": 4"), std::string::npos);
    EXPECT_NE(live.find("\"laser_wall\": 2"), std::string::npos);
    EXPECT_NE(kills.find("\"turret\": 7"), std::string::npos);
    // An absent key would also be missing from an empty string. The turret check just above proves
    // that the kills object was really found.
    EXPECT_EQ(kills.find("laser_wall"), std::string::npos);
}

}  // namespace
