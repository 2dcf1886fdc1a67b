// What flock enemies do to the player and leave behind: their volleys (size, schedule, aim with
// lead), the type-2 patrol with its mines, contact damage and the shield, the off-screen arrows,
// death (sound, burst, dying time) and the drop rule.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "EnemyArena.h"
#include "KXBombSprite.h"
#include "KXBonusItemSprite.h"

namespace enemytest {
namespace {

using FlockWeapons = EnemyArena;


// The dynamic_cast skips children of other kinds. The result keeps the child order, and
// ShotsLeadThePlayerByItsLastStep relies on that when it takes the last entry as the newest
// bullet.
std::vector<KXEnemyBulletSprite*> bulletsOf(const KXEnemyBulletManager* m) {
    std::vector<KXEnemyBulletSprite*> out;
    for (eng::Node* n : m->getChildren())
        if (auto* b = dynamic_cast<KXEnemyBulletSprite*>(n)) out.push_back(b);
    return out;
}

// Every bullet a manager ever held, kept alive so that a bullet removed after hitting the
// ship still counts and no address is reused.
class BulletLog {
public:
    // Keeps a plain pointer, so the manager has to outlive the log's last collect().
    explicit BulletLog(const KXEnemyBulletManager* m) : m_manager(m) {}
    // Records the bullets that appeared since the last call; returns how many.
    int collect() {
        int fresh = 0;
        for (KXEnemyBulletSprite* b : bulletsOf(m_manager)) {
            // insert().second is true only the first time a pointer is met, so a bullet still in
            // flight on later frames is counted once. Calling collect() after each single frame
            // makes its result the size of that frame's volley.
            if (m_seen.insert(b).second) {
                m_keep.emplace_back(b);
                ++fresh;
            }
        }
        return fresh;
    }
    const std::vector<eng::RefPtr<KXEnemyBulletSprite>>& all() const { return m_keep; }

private:
    const KXEnemyBulletManager* m_manager;
    // Used for identity only. The references in m_keep are what make comparing by address valid.
    std::set<const KXEnemyBulletSprite*> m_seen;
    std::vector<eng::RefPtr<KXEnemyBulletSprite>> m_keep;
};

TEST_F(FlockWeapons, ShootersFireTheirVolleysOnTheirSchedules) {
    struct ShotCase {
        int type;
        int waveIndex;
        int volley;
        int periodFrames;
        int bulletType;
    };
    // Type 4 grows from 3 to 5 bullets with the wave index, while type 1 stays at one. The periods
    // do not change with the wave: 60 frames is 1 s and 90 frames is 1.5 s.
    const ShotCase cases[] = {{1, 0, 1, 60, 1}, {1, 111, 1, 60, 1}, {4, 0, 3, 90, 2}, {4, 42, 4, 90, 2}, {4, 111, 5, 90, 2}};
    m_player->m_hasShield = true;
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " wave index " << c.waveIndex);
        // A fresh manager for each case lets its log start empty and keeps bullets from an earlier
        // shooter out of the count. The global is pointed at it before the enemy exists, so that
        // the enemy's shots land here.
        KXEnemyBulletManager* bullets = add(KXEnemyBulletManager::create(), 46);
        BoidGameManager::m_enemyBulletManager = bullets;
        BulletLog log(bullets);
        KXEnemy* e = addEnemy(c.type, c.waveIndex);
        place(e, playerPos() + eng::Vec2(300, 0));
        e->m_maxSpeed = 0;  // keeps the shooter where it is put
        e->m_maxSpeedSq = 0;
        // Stops one frame short of the spawn time, so frame 1 of the loop below is the frame in
        // which spawning ends. Nothing may be fired before that.
        testsupport::stepFrames(kSpawnFrames - 1);
        EXPECT_EQ(log.collect(), 0);
        // The first volley comes m_fireDelay after the spawn ends, then one per period.
        std::vector<int> volleyFrames;
        // Leaves about a second for the first delay and then two full periods: 182 frames for type
        // 1 and 242 for type 4. Two volleys therefore fit even when the delay is long.
        for (int frame = 1; frame <= 62 + 2 * c.periodFrames; ++frame) {
            testsupport::stepFrames(1);
            const int fresh = log.collect();
            if (fresh == 0) continue;
            EXPECT_EQ(fresh, c.volley);
            volleyFrames.push_back(frame);
        }
        ASSERT_GE(volleyFrames.size(), 2u);
        // Frame numbers are divided by 60 to compare them with a delay in seconds, with two and a
        // half frames of tolerance.
        EXPECT_NEAR(volleyFrames[0] / 60.0f, e->m_fireDelay, 2.5f / 60.0f);
        EXPECT_NEAR(volleyFrames[1] - volleyFrames[0], c.periodFrames, 1);
        for (const auto& b : log.all()) EXPECT_EQ(b->m_bulletType, c.bulletType);
        // Kills the shooter before the next case adds its own.
        e->hurt(100);
    }
}

TEST_F(FlockWeapons, ShotsLeadThePlayerByItsLastStep) {
    struct LeadCase {
        int waveIndex;
        float lead;
    };
    // The lead is a multiple of the ship's last step. At wave index 0 the aim point is (3, 1) * 5
    // = (15, 5) ahead of the ship, and at 111 it is (48, 16) ahead.
    const LeadCase cases[] = {{0, 5}, {42, 10}, {111, 16}};
    m_player->m_hasShield = true;
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave index " << c.waveIndex);
        KXEnemy* e = addEnemy(1, c.waveIndex);
        testsupport::stepFrames(kSpawnFrames);
        // Placed only after the spawn frames. No frame runs between here and shoot(), so the
        // position and the step set below are exactly what the shot is worked out from.
        place(e, playerPos() + eng::Vec2(-200, -150));
        m_player->m_moveStep = eng::Vec2(3, 1);
        const std::size_t before = bulletsOf(m_bullets).size();
        e->shoot(0);
        const std::vector<KXEnemyBulletSprite*> now = bulletsOf(m_bullets);
        ASSERT_EQ(now.size(), before + 1);
        // With the enemy at (-200, -150) from the ship and a lead of 5, the expected direction is
        // (215, 155).
        const eng::Vec2 aim = playerPos() + eng::Vec2(3, 1) * c.lead - e->m_sprite->getPosition();
        EXPECT_NEAR(now.back()->m_headingAngle, unitHeadingOfVector(aim.x, aim.y), 1e-3f);
        e->hurt(100);
    }
}

TEST_F(FlockWeapons, TypeTwoPatrolsInLegsAndLaysAMineAtEachStop) {
    // Level 2: 1.5 s of movement, 1.5 s standing; the cycle counts from creation.
    KXEnemy* e = addEnemy(2, 42);
    place(e, {200, 200});
    std::vector<int> mineFrames;
    std::vector<eng::Vec2> stopPositions;
    float lastMine = 0.0f;
    for (int frame = 1; frame <= 400; ++frame) {
        testsupport::stepFrames(1);
        // Catches the change of m_mineDropped from 0 to 1. The flag stays up while the enemy
        // stands, so testing the value alone would record a stop on every standing frame.
        if (e->m_mineDropped == 1.0f && lastMine == 0.0f) {
            mineFrames.push_back(frame);
            stopPositions.push_back(e->m_sprite->getPosition());
        }
        lastMine = e->m_mineDropped;
        // The forces gathered while spawning act in the first active frame.
        if (frame > kSpawnFrames + 1 && e->m_mineDropped == 1.0f) {
            // While the flag is up the enemy is in the standing half of its cycle and must not
            // drift.
            EXPECT_EQ(e->m_velocity, eng::Vec2());
        }
    }
    ASSERT_GE(mineFrames.size(), 2u);
    // 1.5 s at 60 frames a second puts the first stop near frame 90. A full cycle of 3 s puts the
    // second near frame 270, and a third would fall near 450, after the loop has ended.
    EXPECT_NEAR(mineFrames[0], 90, 2);
    EXPECT_NEAR(mineFrames[1] - mineFrames[0], 180, 2);
    // Between stops it moved along one axis.
    const eng::Vec2 leg = stopPositions[1] - stopPositions[0];
    // Taking the larger component lets the leg be horizontal or vertical, since the test does not
    // fix which one is chosen.
    EXPECT_GT(std::max(std::fabs(leg.x), std::fabs(leg.y)), 50.0f);

    // Each stop laid one enemy mine (kind 2) where the enemy stood.
    std::vector<KXBombSprite*> mines;
    for (eng::Node* n : m_bombs->getChildren())
        if (auto* b = dynamic_cast<KXBombSprite*>(n)) mines.push_back(b);
    ASSERT_FALSE(mines.empty());
    EXPECT_EQ(mines.back()->m_bombType, 2);
    EXPECT_NE(mines.back()->m_owner, 0);
    // The last mine is paired with the last recorded stop. An exact match is possible because the
    // position was read in the frame the mine was dropped.
    EXPECT_EQ(mines.back()->m_sprite->getPosition(), stopPositions.back());
}

TEST_F(FlockWeapons, PatrolLegsHeadForTheSideWithMoreRoom) {
    KXEnemy* e = addEnemy(2, 42);
    testsupport::stepFrames(kSpawnFrames);
    struct LegCase {
        eng::Vec2 at, velocity, expectedDirection;
    };
    // Arriving from a horizontal leg turns vertical; from a vertical leg, horizontal.
    const LegCase cases[] = {
        {{700, 0}, {1, 0}, {0, 1}},
        {{700, 500}, {-1, 0}, {0, -1}},
        {{700, 0}, {0, 1}, {-1, 0}},
        {{-100, 0}, {0, -1}, {1, 0}},
    };
    // The old velocity gives the axis of the finished leg, and the position decides the sign of
    // the new one. At (700, 0) after a horizontal leg the way up is longer, so (0, 1) is expected;
    // at y = 500 it is (0, -1).
    for (const LegCase& c : cases) {
        place(e, c.at);
        e->m_velocity = c.velocity;
        // Setting the target to the current position makes the leg count as finished, so the call
        // below has to choose a new one.
        e->m_patrolTarget = c.at;
        e->moveStraightLoop();
        // Direction and speed are checked apart: the normalized velocity against the table, then
        // its length against the maximum speed.
        const eng::Vec2 dir = BoidWithSprite::normalize(e->m_velocity);
        EXPECT_NEAR(dir.x, c.expectedDirection.x, 1e-5f);
        EXPECT_NEAR(dir.y, c.expectedDirection.y, 1e-5f);
        EXPECT_FLOAT_EQ(e->m_velocity.length(), e->m_maxSpeed);
        // The new target lies 150 to 300 inside the edge it heads for.
        const eng::Vec2 t = e->m_patrolTarget;
        // The four cases head for four different sides, so each of these branches is used once.
        // The range is half open: exactly 150 from the edge is allowed, exactly 300 is not.
        if (c.expectedDirection.y > 0) {
            EXPECT_TRUE(t.y <= kTop - 150 && t.y > kTop - 300);
        }
        if (c.expectedDirection.y < 0) {
            EXPECT_TRUE(t.y >= kBottom + 150 && t.y < kBottom + 300);
        }
        if (c.expectedDirection.x > 0) {
            EXPECT_TRUE(t.x <= kRight - 150 && t.x > kRight - 300);
        }
        if (c.expectedDirection.x < 0) {
            EXPECT_TRUE(t.x >= kLeft + 150 && t.x < kLeft + 300);
        }
        // The sprite has to be turned within the same call, as no frame is stepped here.
        EXPECT_FLOAT_EQ(e->m_sprite->getRotation(), unitHeadingOfVector(e->m_velocity.x, e->m_velocity.y));
    }
}

TEST_F(FlockWeapons, TypeTwoLeavesFadingAfterimagesEveryFifthOfASecond) {
    KXEnemy* e = addEnemy(2, 42);
    testsupport::stepFrames(kSpawnFrames);
    int appeared = 0;
    // Held, so a freed afterimage's address cannot come back as a "new" one.
    std::vector<eng::RefPtr<eng::Node>> seen;
    std::size_t mostAtOnce = 0;
    for (int frame = 0; frame < 120; ++frame) {
        testsupport::stepFrames(1);
        std::size_t now = 0;
        for (eng::Node* n : e->getChildren()) {
            // Afterimages are told from the enemy's other children by their z-order of -1.
            if (n->getZOrder() != -1) continue;
            ++now;
            if (std::none_of(seen.begin(), seen.end(), [n](const eng::RefPtr<eng::Node>& s) { return s.get() == n; })) {
                seen.emplace_back(n);
                ++appeared;
                EXPECT_FLOAT_EQ(n->getScale(), 0.5f);
                // Compared only in the frame an afterimage first appears, because the enemy may
                // turn afterwards while the image stays as it was.
                EXPECT_NEAR(n->getRotation(), e->m_headingAngle + e->m_rotationOffset, 1.0f);
            }
        }
        mostAtOnce = std::max(mostAtOnce, now);
    }
    // 2 s of flight: one every 0.2 s (a frame more than 0.2 s apart), each gone after 0.25 s.
    EXPECT_GE(appeared, 8);
    // A gap of 0.2 s plus a frame is about 13 frames, and 120 / 13 gives roughly 9, with one
    // either way for where the first one falls.
    EXPECT_LE(appeared, 10);
    // An afterimage lives about 15 frames and the next comes after about 13, so two overlap
    // briefly, but the first is gone long before a third at about 26.
    EXPECT_LE(mostAtOnce, 2u);
}

TEST_F(FlockWeapons, ContactCostsTheEnemyAndTheUnshieldedPlayerOneHitPoint) {
    struct ContactCase {
        bool shield;
        int playerLoss;
    };
    for (const ContactCase c : {ContactCase{true, 0}, ContactCase{false, 1}}) {
        SCOPED_TRACE(testing::Message() << "shield " << c.shield);
        KXEnemy* e = addEnemy(5);
        testsupport::stepFrames(kSpawnFrames);
        m_player->m_hasShield = c.shield;
        const int playerHp = m_player->m_HP;
        place(e, playerPos());
        // The speed limit and its square are separate fields and are zeroed together, so the enemy
        // stays on top of the ship for the frame that tests contact.
        e->m_maxSpeed = 0;
        e->m_maxSpeedSq = 0;
        testsupport::stepFrames(1);
        // The enemy loses its point with the shield up as well; only the ship's loss depends on
        // it.
        EXPECT_EQ(e->m_HP, 4);
        EXPECT_EQ(m_player->m_HP, playerHp - c.playerLoss);
        e->hurt(100);
    }
}

TEST_F(FlockWeapons, ArrowsPointAtFarEnemiesOnceEightOrFewerAreLeft) {
    m_player->m_hasShield = true;
    std::vector<KXEnemy*> flock;
    // Nine is one more than the limit, so the first check sees no arrows and a single kill brings
    // them on.
    for (int i = 0; i < 9; ++i) flock.push_back(addEnemy(5));
    testsupport::stepFrames(kSpawnFrames);
    const eng::Vec2 p = playerPos();
    const eng::Vec2 offsets[] = {{400, 0}, {0, -500}, {-300, 300}, {100, 50}};
    for (int i = 0; i < 9; ++i) {
        // The offsets repeat every four enemies, and adding i to y keeps any two from sharing a
        // spot. Enemies 3 and 7 end up about 113 to 115 from the ship, inside the 350 limit; the
        // other survivors are 400 or more away.
        place(flock[i], p + offsets[i % 4] + eng::Vec2(0, float(i)));
        flock[i]->m_maxSpeed = 0;
        flock[i]->m_maxSpeedSq = 0;
    }
    testsupport::stepFrames(1);
    // An arrow may be absent or merely hidden; both count as not shown.
    for (KXEnemy* e : flock) EXPECT_TRUE(!e->m_directionArrow || !e->m_directionArrow->isVisible());

    flock[8]->hurt(100);
    // A killed enemy still counts in the flock for its dying time of about 60 frames, hence the
    // limit of 70. The extra frame afterwards lets the arrows react to the new count.
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockCount == 8; }, 70));
    testsupport::stepFrames(1);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "enemy " << i);
        const eng::Vec2 at = flock[i]->m_sprite->getPosition();
        const eng::Sprite* arrow = flock[i]->m_directionArrow;
        ASSERT_NE(arrow, nullptr);
        const bool far = at.distance(p) > 350.0f;
        EXPECT_EQ(arrow->isVisible(), far);
        if (!far) continue;
        // The arrow sits on a circle of radius 150 around the ship: an enemy at (400, 0) from the
        // ship has its arrow at (150, 0).
        EXPECT_NEAR(arrow->getPosition().distance(p), 150.0f, 1e-3f);
        const eng::Vec2 towards = arrow->getPosition() - p;
        const eng::Vec2 target = at - p;
        // The cross product divided by both lengths is the sine of the angle between the two
        // directions, so one tolerance suits enemies at any distance.
        EXPECT_NEAR(towards.cross(target) / (towards.length() * target.length()), 0.0f, 1e-4f);
        const eng::Vec2 aim = at - arrow->getPosition();
        EXPECT_NEAR(arrow->getRotation(), unitHeadingOfVector(aim.x, aim.y), 1e-3f);
        EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
    }
}

TEST_F(FlockWeapons, DeathSoundsBurstsScoresAndWaitsOneSecond) {
    KXEnemy* e = addEnemy(3);
    testsupport::stepFrames(kSpawnFrames);
    const int score = m_player->m_score;
    const std::size_t children = e->getChildrenCount();
    // Two points leave a type 3 enemy alive with no score given; the three that follow finish it.
    e->hurt(2);
    EXPECT_TRUE(e->m_sprite->isVisible());
    EXPECT_EQ(m_player->m_score, score);
    e->hurt(3);
    EXPECT_FALSE(e->m_sprite->isVisible());
    // Death has two stages: the enemy turns inactive and invisible at once, but m_isDead stays
    // false until the dying time is over.
    EXPECT_FALSE(e->m_isActive);
    EXPECT_FALSE(e->m_isDead);
    EXPECT_GE(m_player->m_score, score + 1);  // twice through the missile-and-bomb rule
    EXPECT_LE(m_player->m_score, score + 2);
    EXPECT_GT(e->getChildrenCount(), children);  // the particle burst
    bool sound = false;
    for (const std::string& s : testsupport::nullBackend().effectsPlayed())
        sound = sound || s.find("Music/emexplos1505_02.mp3") != std::string::npos;
    EXPECT_TRUE(sound);
    // A second hit in the same frame can neither kill nor score again.
    const int after = m_player->m_score;
    e->hurt(5);
    EXPECT_EQ(m_player->m_score, after);
    testsupport::stepFrames(58);
    EXPECT_FALSE(e->m_isDead);
    // Death is due between frames 59 and 62 after the kill. The manager's count is watched rather
    // than the enemy, which may no longer exist once it has left the flock.
    ASSERT_TRUE(testsupport::stepUntil([&] { return m_flock->m_flockCount == 0; }, 4));
}

// A generator state for which the drop rule's first draw (mod 12) and second draw (mod 4) take
// the given values. Full 48-bit states are searched: srand48 seeds alone tie the two draws.
struct GeneratorState {
    unsigned short words[3];
};
// Tries states one after another and returns the first whose draws fit; a negative second accepts
// any second draw. The search itself uses up draws from the global generator, so the caller must
// pass the result to seed48 before running the rule.
GeneratorState stateFor(int roll, int second) {
    for (unsigned s = 1; s < 100000; ++s) {
        GeneratorState g{{static_cast<unsigned short>(s * 7919u), static_cast<unsigned short>(s >> 3),
                          static_cast<unsigned short>(s)}};
        // seed48 takes a non-const array, so it is given a copy and g stays the state from before
        // the two draws.
        GeneratorState copy = g;
        seed48(copy.words);
        const long a = lrand48() % 12;
        const long b = lrand48() % 4;
        if (a == roll && (second < 0 || b == second)) return g;
    }
    // A failed search marks the test as failed but does not stop it; the caller goes on with an
    // all-zero state.
    ADD_FAILURE() << "no generator state for roll " << roll << " and " << second;
    return {};
}

TEST_F(FlockWeapons, DropRuleByRollShipAndWave) {
    struct DropCase {
        int roll;
        int second;  // -1: any
        int ship;
        int bulletType;
        int wave;
        int item;  // -1: none
        int points;
    };
    // Roll 3 depends on the ship's bullet type: type 1 gives item 2 at wave 11 but nothing at 10,
    // type 2 gives item 3 at 21 but not at 20, and type 3 gives nothing even at 99. Ship 2 follows
    // the same steps with item numbers 10 higher. Roll 4 alone is worth two points, with or
    // without an item.
    const DropCase cases[] = {
        {0, -1, 1, 1, 0, 0, 1},    {1, -1, 1, 1, 0, 21, 1},   {2, 2, 1, 1, 0, 22, 1},   {2, 3, 1, 1, 0, 22, 1},
        {2, 1, 1, 1, 0, -1, 1},    {5, 2, 1, 1, 0, 23, 1},    {5, 0, 1, 1, 0, -1, 1},   {3, -1, 1, 1, 11, 2, 1},
        {3, -1, 1, 1, 10, -1, 1},  {3, -1, 1, 2, 21, 3, 1},   {3, -1, 1, 2, 20, -1, 1}, {3, -1, 1, 3, 99, -1, 1},
        {3, -1, 2, 11, 11, 12, 1}, {3, -1, 2, 12, 21, 13, 1}, {3, -1, 2, 13, 99, -1, 1}, {4, -1, 1, 1, 10, -1, 2},
        {4, -1, 1, 1, 11, 4, 2},   {4, -1, 2, 11, 11, 14, 2}, {6, -1, 1, 1, 50, -1, 1}, {11, -1, 2, 11, 50, -1, 1},
    };
    KXEnemy* e = addEnemy(1);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << " second " << c.second << " ship " << c.ship
                                        << " bullet " << c.bulletType << " wave " << c.wave);
        sceneInfo(c.wave);
        m_player->m_type = c.ship;
        m_player->m_bulletType = c.bulletType;
        // A new item manager for each case means the list read below holds only this roll's drop.
        KXBonusItemManager* items = add(KXBonusItemManager::create(), 30);
        BoidGameManager::m_bonusItemManager = items;
        const int score = m_player->m_score;
        GeneratorState g = stateFor(c.roll, c.second);
        // Seeding comes directly before the call, because any draw in between would shift the
        // roll.
        seed48(g.words);
        e->createBonusItem();
        // Points are given even when nothing is dropped.
        EXPECT_EQ(m_player->m_score, score + c.points);
        const std::vector<int> dropped = itemTypes(items);
        if (c.item < 0) {
            EXPECT_TRUE(dropped.empty());
        } else {
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_EQ(dropped[0], c.item);
        }
        m_layer->removeChild(items);
        // Cleared so that the global does not keep pointing at the manager just removed from the
        // layer.
        BoidGameManager::m_bonusItemManager = nullptr;
    }
    EXPECT_TRUE(testsupport::logContains("rand_factor: 1"));
}

}  // namespace
}  // namespace enemytest
