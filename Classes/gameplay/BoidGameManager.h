// The game layer and the game scene it builds: every gameplay manager, the player ship and the
// arena are created here in a fixed order, and recorded in the static registry through which all
// gameplay objects reach one another. Each frame it moves the camera, feeds the sticks to the ship and
// lets the wave chain watch the arena.
#pragma once

#include <memory>

#include "engine/Engine.h"

class BoidBossManager;
class BoidGameMessage;
class BoidGamePlaySceneInfo;
class BoidGameSceneInfoLayer;
class BoidPlayerSprite;
class EliteEnemyManager;
class HudLayer;
class KXBombManager;
class KXBonusItemManager;
class KXBossBulletManager;
class KXBossManager;
class KXEnemyBulletManager;
class KXEnemyManager;
class KXEnemyMissileManager;
class KXEnemyMissileManager2;
class KXGameMap;
class KXGameMapBGManager;
class KXGameMapManager;
class KXMissileManager;
class KXPlayerBulletManager;
class KXSpecUnitManager;
class KXSpecWaveManager;
class KXTurretManager;

// Set by the start and resume scenes before the game scene is built; read while it is built.
extern int g_sType;            // ship type, 1 or 2
extern int g_resumeWaveIndex;  // wave index the game starts from (0 for a new game)
extern int g_prev_topScore;    // score the game starts with

class BoidGameManager : public eng::Layer {
public:
    // Children of the game scene.
    static constexpr int kZInfoLayer = 30;
    static constexpr int kZGameLayer = 10;
    // Above the information layer: the popups open on the input layer and must cover the HUD.
    static constexpr int kZHudLayer = 40;
    // Children of the game layer: z-order and tag are the same number for every manager.
    static constexpr int kZArenaPicture = 2;
    static constexpr int kZOuterBackground = 1;
    static constexpr int kZMapEdges = 1;
    static constexpr int kZBonusItems = 30;
    static constexpr int kZTurrets = 31;
    static constexpr int kZBossWaves = 32;
    static constexpr int kZPlayerBullets = 43;
    static constexpr int kZPlayerMissiles = 44;
    static constexpr int kZBombs = 45;
    static constexpr int kZEnemyBullets = 46;
    static constexpr int kZEnemyMissiles = 47;
    static constexpr int kZPlayer = 55;
    static constexpr int kZFlock = 57;
    static constexpr int kZElites = 70;
    static constexpr int kZBoidBosses = 72;
    static constexpr int kZBossBullets = 74;
    static constexpr int kZSpecUnits = 75;
    static constexpr int kZEnemyMissiles2 = 76;
    static constexpr int kZSpecWaves = 77;
    // The HUD is a child of the information layer so it stays fixed on screen.
    static constexpr int kZGameMessage = 78;
    // How far the camera may show past each walkable edge before it stops following.
    static constexpr float kCameraEdgeSlack = 100.0f;

    // Builds the whole game scene and records it in m_Scene.
    static eng::Scene* scene();
    static BoidGameManager* create();
    // The input layer with its pause button and two sticks (see HudLayer).
    static HudLayer* createHudLayer();
    // The information layer that shows the wave banner and carries the HUD.
    static BoidGameSceneInfoLayer* createSceneInfoLayer();

    bool init() override;
    // Copies the design resolution size; the camera uses it as the screen size.
    void initData();
    // Spawn animation frames used by the enemy managers.
    void initGlobalTextureFrames();
    // Puts the saved weapon state on the ship of a resumed game, or writes the default state.
    void restorePlayerData();
    // Keeps the ship at the screen centre while it is inside the camera band.
    void viewpointUpdate();
    // Hands the movement and aim vectors of the input layer to the ship.
    void broadcastInput();
    // viewpointUpdate, then broadcastInput, then the wave chain's look at the arena.
    void update(float dt) override;

    const eng::Size& getDesignSize() const { return m_designSize; }

    // ---- the registry: plain pointers to the objects of the running game scene
    static eng::Scene* m_Scene;
    static BoidGameSceneInfoLayer* m_sceneInfoLayer;
    static HudLayer* mHudLayer;
    static BoidGamePlaySceneInfo* playSceneInfo;
    static KXGameMapManager* m_gameMapManager;
    static KXGameMap* mGameMap;
    static KXGameMapBGManager* m_gameMapBGManager;
    static KXBonusItemManager* m_bonusItemManager;
    static KXTurretManager* m_kxTurretManager;
    static KXBossManager* m_kxBossManager;
    static KXPlayerBulletManager* m_playerBulletManager;
    static KXMissileManager* m_playerMissileManager;
    static KXBombManager* m_bombManager;
    static KXEnemyBulletManager* m_enemyBulletManager;
    static KXEnemyMissileManager* enemyMissilemanager;
    static BoidPlayerSprite* m_pPlayer;
    static KXEnemyManager* m_pEnemyManager;
    static EliteEnemyManager* m_eliteManager;
    static BoidBossManager* m_boidBossManager;
    static KXBossBulletManager* m_bossBulletManager;
    static KXSpecUnitManager* m_specUnitManager;
    static KXEnemyMissileManager2* enemyMissileManager2;
    static KXSpecWaveManager* m_specWaveManager;
    static BoidGameMessage* m_pGameMessage;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    BoidGameManager();
    // Clears the registry (when it still describes this game) once the scene's objects are gone,
    // so nothing outside the scene can follow a pointer into a released object.
    ~BoidGameManager() override;

private:
    // Adds a manager under its z-order and tag (both the same number) when it could be created.
    template <class T>
    T* addManager(T* manager, int zAndTag);
    void clearRegistry();

    eng::Size m_designSize;
    // The wave table, the arena map and its builder live exactly as long as the game layer.
    std::unique_ptr<BoidGamePlaySceneInfo> m_ownedSceneInfo;
    eng::RefPtr<KXGameMap> m_ownedMap;
    eng::RefPtr<KXGameMapManager> m_ownedMapManager;

    // The game layer whose objects the registry currently describes.
    static BoidGameManager* s_registryOwner;
};
