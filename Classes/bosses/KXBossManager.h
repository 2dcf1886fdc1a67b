// KXBossManager: the layer that brings in the later bosses (turret boss, laser-wall boss, winged
// boss). Per wave it reads their counts, may add a chance turret boss on late waves, warns with a
// sweep of direction notes along each boss's line of entry, flies each boss in, switches the music
// while a winged boss is in the wave, removes dead bosses and points arrows at the survivors.
#pragma once

#include "engine/Engine.h"

class BoidBossCRoleSprite;

class KXBossManager : public eng::Layer {
public:
    // Boss kinds by number: 1 turret boss, 2 laser-wall boss, 3 winged boss.
    static constexpr int kKindTurretBoss = 1;
    static constexpr int kKindLaserWallBoss = 2;
    static constexpr int kKindWingedBoss = 3;

    static KXBossManager* create();
    bool init() override;
    // The manager's own frame callback: everything happens in updateWithWave.
    void update(float dt) override;

    // Per frame: arrows, removal of dead bosses, and the next wave's bosses after a clear.
    void updateWithWave(float dt);
    // Creates the bosses of the current wave record and switches the music (scheduled once, 2 s
    // after a clear).
    void createNewEnemysWithWave(float dt);
    // Creates one boss of the kind (1..3; any other kind creates nothing and takes no slot), gives
    // it a slot, warns with the direction notes and starts its entry flight.
    void addEnemyWithAnimate(int kind, int level);
    // A point outside the arena, left, right or above it, where a boss enters.
    eng::Vec2 makeRandomStartPoint();
    // The 8 direction notes queued behind (x, y) that sweep along (dx, dy).
    void makeSpecWaveDiretionNote(float x, float y, float dx, float dy);
    // One note, added to m_noteBatch with its sweep running; nullptr when its frame is missing.
    eng::Sprite* createEachDirNote(int count, int index, float x, float y, float dx, float dy);
    // Places the note and returns its sweep: across the arena, a pause, then setDirNoteDelFunc.
    eng::FiniteTimeAction* dirSpriteAction(eng::Sprite* note, int count, int index, float x, float y, float dx,
                                           float dy);
    // Bearing in degrees, 0 up, clockwise.
    float getAngleByVector(const eng::Vec2& v) const;
    // Hides the note and removes it from m_noteBatch with cleanup.
    void setDirNoteDelFunc(eng::Node* note);

    // The boss in slot 'tag' (a child of the manager with that tag), or nullptr.
    BoidBossCRoleSprite* bossAtSlot(int tag) const;

    // The chance boss's divisor for a record index: 3 above 199, 4 from 131 to 199, else 0 (none).
    static int chanceBossDivisor(int recordIndex);
    // Level of a wave's bosses by record index: 3 above 50, 2 above 30, else 1.
    static int bossLevelForIndex(int recordIndex);

    // Read by the player's weapons, the boss steering (separation walks the slots 0 ..
    // m_tagCount - 1) and the arena-clear test (children of m_bodyBatch).
    float m_noteLength = 0.0f;
    float m_noteHeight = 0.0f;
    eng::SpriteBatchNode* m_noteBatch = nullptr;
    bool m_isBossMusic = false;
    eng::SpriteBatchNode* m_bodyBatch = nullptr;
    int m_tagCount = 0;
    int m_bossTotal = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXBossManager() = default;

private:
    // Creates m_bodyBatch and m_noteBatch and adds them; false when a batch cannot be made.
    bool createBatches();
    // Slot, body and boss into their parents, notes and entry flight, for any boss class.
    template <class Boss>
    void enterBoss(Boss* boss);
};
