// KXEnemyManager: owner of the running wave's flock enemies and starter of every new wave.
// It keeps the flock in one singly linked list (through m_next), steers it once per frame,
// removes at most one finished enemy per frame and spawns the next wave's flock after a clear.
#pragma once

#include "FlockGrid.h"
#include "engine/Engine.h"

class KXEnemy;
struct BoidGamePlaySceneWave;

class KXEnemyManager : public eng::Layer {
public:
    static KXEnemyManager* create();
    bool init() override;

    // The manager's per-frame step: steer, remove one finished enemy, arm the next wave.
    void updateWithWave(float dt);
    // Starts the next wave (scheduled once, 1.5 s after a clear frame).
    void addFlockEnemyWithWave(float dt);
    // Steers and moves every enemy of the list.
    void updateBoidFlock(float dt);
    // Unlinks and removes the first enemy whose m_isDead is set, if any.
    void deleteBoidEnemyFromLinkedlistWithWave();

    // Creates and links the flock of one wave record; waveIndex is the index the wave started
    // from (it decides the level and the bonus of endless waves). Used by addFlockEnemyWithWave.
    void createFlockWithWave(int waveIndex, const BoidGamePlaySceneWave& wave);
    // Gives the enemy its wave level and steering set-up, appends it to the list, adds its
    // sprites and starts its spawn animation. A null enemy (failed creation) is skipped.
    void addEnemyToFlock(KXEnemy* enemy, int waveIndex);

    // Read by every weapon that hits flock enemies and by the wave-clear test.
    KXEnemy* m_flockHead = nullptr;
    int m_flockCount = 0;
    int m_flockTotal = 0;
    eng::SpriteBatchNode* m_shipBatch = nullptr;

protected:
    FlockGrid m_grid;  // the flock's cells while a large flock steers

    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXEnemyManager() = default;
};
