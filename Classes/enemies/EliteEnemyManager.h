// EliteEnemyManager: owner of the wave's elites (tags 0 to m_tagCount - 1, sprites in
// m_eliteBatch) and of the newborns bosses release (tags 10000 + t, sprites in m_newbornBatch).
// Only the wave batch holds the next wave back; newborns come and go on their own.
#pragma once

#include "engine/Engine.h"

class EliteEnemySprite;

class EliteEnemyManager : public eng::Layer {
public:
    // Newborns live under tags kNewbornTagBase + t, apart from the wave elites' tags.
    static constexpr int kNewbornTagBase = 10000;

    static EliteEnemyManager* create();
    bool init() override;

    // Per-frame step: remove dead wave elites, set their arrows, arm the next wave, newborns.
    void updateWithWave(float dt);
    // Creates the elites of the wave in play (scheduled once, 5.5 s after a clear frame).
    void createNewEnemysWithWave(float dt);
    // One wave elite under the lowest free tag, its spawn animation started. Null if it failed.
    EliteEnemySprite* addEnemyWithAnimate(int type, int level);
    // Called by bosses: count newborns of that type near the point.
    void createNewBornFromMomship(int count, int type, const eng::Vec2& point);
    // One newborn, unless the limit for the wave in play is reached. Null if none was made.
    EliteEnemySprite* addBornEnemys(int type, const eng::Vec2& point);
    // Removes the newborns whose m_isDead is set.
    void newBornUpdate(float dt);

    // The wave elite or newborn under that tag, or null.
    EliteEnemySprite* eliteAt(int tag) const;

    // Read by the player's weapons (tags) and the wave-clear test (m_eliteBatch).
    eng::SpriteBatchNode* m_eliteBatch = nullptr;
    int m_tagCount = 0;
    int m_eliteTotal = 3;
    eng::SpriteBatchNode* m_newbornBatch = nullptr;
    int m_newbornTagCount = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    EliteEnemyManager() = default;
};
