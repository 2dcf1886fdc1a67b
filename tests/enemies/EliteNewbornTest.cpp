// Newborn elites, released by bosses: their attributes and release point, their tags and reuse,
// the limit by wave, a boss that keeps releasing escorts while the arena stays clear; and the
// missiles of the elites that launch them.
#include <set>
#include <vector>

#include "BattleTally.h"
#include "EliteArena.h"
#include "KXEnemyMissileSprite.h"

namespace enemytest {
namespace {

using Newborns = EliteArena;

TEST_F(Newborns, AttributesAndReleasePointOfEachType) {
    struct Case {
        int type, hp, perVolley, bulletType;
        float maxSpeed;
    };
    const Case cases[] = {{1, 5, 1, 1, 2.0f}, {2, 5, 1, 2, 3.5f}, {3, 5, 1, 21, 2.0f}, {4, 10, 9, 4, 2.0f},
                          {5, 10, 1, 1, 2.0f}};
    const eng::Vec2 point = playerPos() + eng::Vec2(400, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        EliteEnemySprite* e = EliteEnemySprite::createByBorn(c.type, point);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_maxHP, c.hp);
        EXPECT_EQ(e->m_HP, c.hp);
        EXPECT_EQ(e->m_score, 1);
        EXPECT_EQ(e->m_level, 1);
        EXPECT_EQ(e->m_bulletLevel, c.perVolley);  // after the weapon start, which runs at once
        EXPECT_EQ(e->m_bulletType, c.bulletType);
        EXPECT_FLOAT_EQ(e->m_maxSpeed, c.maxSpeed);
        EXPECT_FALSE(e->m_isSpawning);
        EXPECT_TRUE(e->m_sprite->isVisible());
        EXPECT_EQ(e->m_spawnSprite->getParent(), nullptr);  // made, never shown
        // Released a quarter to a half of its size up and right of the point.
        const eng::Size box = e->m_sprite->getBoundingBox().size;
        const eng::Vec2 off = e->m_sprite->getPosition() - point;
        EXPECT_GE(off.x, box.width / 4.0f);
        EXPECT_LT(off.x, box.width / 2.0f);
        EXPECT_GE(off.y, box.height / 4.0f);
        EXPECT_LT(off.y, box.height / 2.0f);
        EXPECT_NEAR(e->m_velocity.length(), 2.0f * c.maxSpeed, 1e-4f);
    }
    EXPECT_EQ(EliteEnemySprite::createByBorn(0, point), nullptr);
}

TEST_F(Newborns, TagsAboveTenThousandReusedLowestFirstAndKillsCountApart) {
    sceneInfo(20);
    std::vector<EliteEnemySprite*> made;
    m_elites->createNewBornFromMomship(3, 1, playerPos() + eng::Vec2(500, 0));
    for (int t = 0; t < 3; ++t) {
        made.push_back(m_elites->eliteAt(10000 + t));
        ASSERT_NE(made.back(), nullptr);
        EXPECT_EQ(m_elites->m_newbornBatch->getChildByTag(10000 + t), made.back()->m_sprite);
    }
    EXPECT_EQ(m_elites->m_newbornTagCount, 3);
    EXPECT_EQ(m_elites->m_tagCount, 0);
    const long elites = BattleTally::kills(BattleTally::kElite);
    const long newborns = BattleTally::kills(BattleTally::kNewborn);
    made[0]->hurt(100);
    EXPECT_EQ(BattleTally::kills(BattleTally::kNewborn), newborns + 1);
    EXPECT_EQ(BattleTally::kills(BattleTally::kElite), elites);
    EXPECT_EQ(made[0]->getChildrenCount(), 1u);  // the burst; newborns get no arrow
    testsupport::stepFrames(62);
    EXPECT_EQ(m_elites->eliteAt(10000), nullptr);
    EXPECT_EQ(m_elites->m_newbornTagCount, 3);  // never decreases
    EliteEnemySprite* again = m_elites->addBornEnemys(4, playerPos() + eng::Vec2(500, 0));
    EXPECT_EQ(m_elites->eliteAt(10000), again);
    m_elites->addBornEnemys(4, playerPos() + eng::Vec2(500, 0));
    EXPECT_EQ(m_elites->m_newbornTagCount, 4);
}

TEST_F(Newborns, TheLimitFollowsTheWaveInPlay) {
    struct Case {
        int wave;
        int mostAlive;  // created while at most limit are alive, so limit + 1
    };
    const Case cases[] = {{1, 21}, {30, 21}, {31, 27}, {50, 27}, {51, 33}, {80, 33}, {81, 35}, {200, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        sceneInfo(c.wave);
        int made = 0;
        while (made < 100 && m_elites->addBornEnemys(1 + made % 5, playerPos() + eng::Vec2(600, 0))) ++made;
        EXPECT_EQ(made, c.mostAlive);
        EXPECT_EQ(int(m_elites->m_newbornBatch->getChildrenCount()), c.mostAlive);
        // Requests beyond the limit are dropped without a trace.
        m_elites->createNewBornFromMomship(3, 2, playerPos());
        EXPECT_EQ(int(m_elites->m_newbornBatch->getChildrenCount()), c.mostAlive);
        for (int t = 0; t < m_elites->m_newbornTagCount; ++t)
            if (EliteEnemySprite* e = m_elites->eliteAt(10000 + t)) e->hurt(100);
        testsupport::stepFrames(62);
        ASSERT_EQ(m_elites->m_newbornBatch->getChildrenCount(), 0u);
    }
}

// A stand-in for the first-kind boss of type 3: every 5 s it releases one escort of type 1 to 3
// at its glow and two of type 1 to 5 at its body, through the elite manager.
class EscortingBoss : public eng::Node {
public:
    static EscortingBoss* create(const eng::Vec2& body) {
        auto* boss = new EscortingBoss(body);
        boss->scheduleUpdate();
        boss->autorelease();
        return boss;
    }
    void update(float dt) override {
        m_newbornTimer += dt;
        if (m_newbornTimer <= 5.0f) return;
        EliteEnemyManager* elites = BoidGameManager::m_eliteManager;
        elites->createNewBornFromMomship(1, int(lrand48() % 3) + 1, m_body + eng::Vec2(0, -60));
        elites->createNewBornFromMomship(1, int(lrand48() % 5) + 1, m_body);
        elites->createNewBornFromMomship(1, int(lrand48() % 5) + 1, m_body);
        m_newbornTimer = 0.0f;
    }

private:
    explicit EscortingBoss(const eng::Vec2& body) : m_body(body) {}
    eng::Vec2 m_body;
    float m_newbornTimer = 0.0f;
};

TEST_F(Newborns, ABossKeepsReleasingEscortsThatHuntButNeverHoldTheWaveBack) {
    BoidGamePlaySceneInfo& info = sceneInfo(30);
    m_flock->unscheduleAllSelectors();  // no wave of the flock's own
    // The elite manager's own wave chain would bring the record's elites; this wave has none.
    for (int i = 0; i < 110; ++i) {
        BoidGamePlaySceneWave& w = *info.getWaveAtIndex(i);
        w.eliteType1Count = w.eliteType2Count = w.eliteType3Count = w.eliteType4Count = w.eliteType5Count = 0;
    }
    const eng::Vec2 body = playerPos() + eng::Vec2(450, 0);
    m_layer->addChild(EscortingBoss::create(body));
    testsupport::stepFrames(302);
    ASSERT_EQ(m_elites->m_newbornBatch->getChildrenCount(), 3u);
    // They fly off the boss and come for the player.
    testsupport::stepFrames(120);
    for (int t = 0; t < 3; ++t) {
        const EliteEnemySprite* e = m_elites->eliteAt(10000 + t);
        ASSERT_NE(e, nullptr);
        EXPECT_LT(distanceOf(e), 440.0f);
    }
    EXPECT_TRUE(info.checkNextWaveStart());
    // Seven more releases would make 24; the limit at wave 30 holds them at 21 alive.
    testsupport::stepFrames(7 * 301);
    EXPECT_EQ(m_elites->m_newbornBatch->getChildrenCount(), 21u);
    EXPECT_TRUE(info.checkNextWaveStart());
    EXPECT_EQ(m_elites->m_eliteBatch->getChildrenCount(), 0u);
}

// Missiles seen over a run, kept alive so that none is missed or its address reused.
int missilesLaunchedOver(const KXEnemyMissileManager* m, int frames, std::vector<int>* atFrames = nullptr) {
    std::set<const eng::Node*> seen;
    std::vector<eng::RefPtr<eng::Node>> keep;
    for (eng::Node* n : m->getChildren()) {
        seen.insert(n);  // earlier launches do not count
        keep.emplace_back(n);
    }
    const std::size_t before = seen.size();
    for (int f = 1; f <= frames; ++f) {
        testsupport::stepFrames(1);
        for (eng::Node* n : m->getChildren()) {
            const auto* missile = dynamic_cast<KXEnemyMissileSprite*>(n);
            if (!missile || !seen.insert(n).second) continue;
            EXPECT_EQ(missile->m_missileType, 1);  // the homing kind
            keep.emplace_back(n);
            if (atFrames) atFrames->push_back(f);
        }
    }
    return int(seen.size() - before);
}

TEST_F(Newborns, TypesTwoAndThreeLaunchAHomingMissileEveryFourSecondsWithin500) {
    struct Case {
        int type;
        float distance;
        int launches;  // in 10 s
    };
    const Case cases[] = {{2, 450, 2}, {3, 450, 2}, {3, 520, 0}, {1, 450, 0}, {4, 450, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.distance);
        EliteEnemySprite* e = EliteEnemySprite::createByBorn(c.type, playerPos());
        ASSERT_NE(e, nullptr);
        m_layer->addChild(e);
        // Kept in place: the weapon alone is under test.
        e->unscheduleUpdate();
        e->m_sprite->setPosition(playerPos() + eng::Vec2(c.distance, 0));
        m_layer->addChild(e->m_sprite);
        std::vector<int> frames;
        const int n = missilesLaunchedOver(m_missiles, 600, &frames);
        // First after 2 x the fire delay, then every 4 s: 2 or 3 launches in 10 s.
        if (c.launches == 0) {
            EXPECT_EQ(n, 0);
        } else {
            ASSERT_GE(n, 2);
            EXPECT_LE(n, 3);
            EXPECT_NEAR(frames[0] / 60.0f, 2.0f * e->m_fireDelay, 2.0f / 60.0f);
            EXPECT_NEAR(frames[1] - frames[0], 240, 1);
        }
        e->hurt(100);
        testsupport::stepFrames(62);
        m_layer->removeChild(e->m_sprite, true);
        m_layer->removeChild(e, true);
    }
}

}  // namespace
}  // namespace enemytest
