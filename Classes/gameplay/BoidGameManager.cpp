// The game scene's builder and frame loop: creates the arena, every manager and the ship in their
// fixed order, z-order and tag, records them in the registry, restores or resets the saved
// weapon state, and each frame moves the camera and feeds the sticks to the ship.
#include "BoidGameManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "BoidBossManager.h"
#include "BoidGameMessage.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidGameSceneInfoLayer.h"
#include "BoidPlayerSprite.h"
#include "CEffect.h"
#include "EliteEnemyManager.h"
#include "HudLayer.h"
#include "KXBombManager.h"
#include "KXBonusItemManager.h"
#include "KXBossBulletManager.h"
#include "KXBossManager.h"
#include "KXDataStoreWrapper_Andr.h"
#include "KXEnemyBulletManager.h"
#include "KXEnemyManager.h"
#include "KXEnemyMissileManager.h"
#include "KXEnemyMissileManager2.h"
#include "KXGameMap.h"
#include "KXGameMapBGManager.h"
#include "KXGameMapManager.h"
#include "KXMissileManager.h"
#include "KXPlayerBulletManager.h"
#include "KXSpecUnitManager.h"
#include "KXSpecWaveManager.h"
#include "KXTurretManager.h"
#include "PopupFlags.h"
#include "joystick/JoystickControl.h"
#include "joystick/JoystickSkin.h"

int g_sType = 1;
int g_resumeWaveIndex = 0;
int g_prev_topScore = 0;

eng::Scene* BoidGameManager::m_Scene = nullptr;
BoidGameSceneInfoLayer* BoidGameManager::m_sceneInfoLayer = nullptr;
HudLayer* BoidGameManager::mHudLayer = nullptr;
BoidGamePlaySceneInfo* BoidGameManager::playSceneInfo = nullptr;
KXGameMapManager* BoidGameManager::m_gameMapManager = nullptr;
KXGameMap* BoidGameManager::mGameMap = nullptr;
KXGameMapBGManager* BoidGameManager::m_gameMapBGManager = nullptr;
KXBonusItemManager* BoidGameManager::m_bonusItemManager = nullptr;
KXTurretManager* BoidGameManager::m_kxTurretManager = nullptr;
KXBossManager* BoidGameManager::m_kxBossManager = nullptr;
KXPlayerBulletManager* BoidGameManager::m_playerBulletManager = nullptr;
KXMissileManager* BoidGameManager::m_playerMissileManager = nullptr;
KXBombManager* BoidGameManager::m_bombManager = nullptr;
KXEnemyBulletManager* BoidGameManager::m_enemyBulletManager = nullptr;
KXEnemyMissileManager* BoidGameManager::enemyMissilemanager = nullptr;
BoidPlayerSprite* BoidGameManager::m_pPlayer = nullptr;
KXEnemyManager* BoidGameManager::m_pEnemyManager = nullptr;
EliteEnemyManager* BoidGameManager::m_eliteManager = nullptr;
BoidBossManager* BoidGameManager::m_boidBossManager = nullptr;
KXBossBulletManager* BoidGameManager::m_bossBulletManager = nullptr;
KXSpecUnitManager* BoidGameManager::m_specUnitManager = nullptr;
KXEnemyMissileManager2* BoidGameManager::enemyMissileManager2 = nullptr;
KXSpecWaveManager* BoidGameManager::m_specWaveManager = nullptr;
BoidGameMessage* BoidGameManager::m_pGameMessage = nullptr;
BoidGameManager* BoidGameManager::s_registryOwner = nullptr;

namespace {

constexpr const char* kBattleMusic = "Music/kxjbg.mp3";
constexpr const char* kSpawnSheet = "VQSpriteSheet/spawanim.plist";
constexpr const char* kUiSheet = "VQSpriteSheet/uictrl.plist";
constexpr const char* kUiTexture = "VQSpriteSheet/uictrl.png";
constexpr const char* kEffectSheet = "VQSpriteSheet/peffect.plist";
constexpr const char* kEffectTexture = "VQSpriteSheet/peffect.png";

// A stored number: nullopt-like 'false' when the key is absent or empty. Present text is read as
// a decimal integer the way the C library's atoi does: leading text that is not a number gives 0,
// and a value beyond 32 bits keeps its low 32 bits.
bool readStoredInt(const char* key, int& out) {
    const std::string text = KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(key);
    if (text.empty()) return false;
    out = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

// The wave index the game starts from. It comes from the store through the front end, so a
// damaged value is held to the range a wave index can take.
int startWaveIndex() { return std::clamp(g_resumeWaveIndex, 0, BoidGamePlaySceneInfo::kMaxWaveIndex); }

int storedIntOr(const char* key, int fallback) {
    int v = fallback;
    return readStoredInt(key, v) ? v : fallback;
}

// The highest unlocked bullet type of a ship, clamped into [low, high]. The upper test compares as
// unsigned, so a negative value takes the upper limit; anything below the range takes the lower.
int storedBulletType(const char* key, int low, int high) {
    int v = 0;
    if (!readStoredInt(key, v)) return low;
    if (static_cast<std::uint32_t>(v) > static_cast<std::uint32_t>(high)) return high;
    if (v < low) return low;
    return v;
}

void saveText(const char* key, const char* value) {
    KXDataStoreWrapper_Andr::instance()->saveStringToNSDictionary(value, key);
}

}  // namespace

BoidGameManager::BoidGameManager() = default;

BoidGameManager::~BoidGameManager() {
    // The managers go first, while the registry still describes them.
    removeAllChildrenWithCleanup(true);
    if (s_registryOwner == this) {
        clearRegistry();
        s_registryOwner = nullptr;
    }
}

void BoidGameManager::clearRegistry() {
    m_Scene = nullptr;
    m_sceneInfoLayer = nullptr;
    mHudLayer = nullptr;
    playSceneInfo = nullptr;
    m_gameMapManager = nullptr;
    mGameMap = nullptr;
    m_gameMapBGManager = nullptr;
    m_bonusItemManager = nullptr;
    m_kxTurretManager = nullptr;
    m_kxBossManager = nullptr;
    m_playerBulletManager = nullptr;
    m_playerMissileManager = nullptr;
    m_bombManager = nullptr;
    m_enemyBulletManager = nullptr;
    enemyMissilemanager = nullptr;
    m_pPlayer = nullptr;
    m_pEnemyManager = nullptr;
    m_eliteManager = nullptr;
    m_boidBossManager = nullptr;
    m_bossBulletManager = nullptr;
    m_specUnitManager = nullptr;
    enemyMissileManager2 = nullptr;
    m_specWaveManager = nullptr;
    m_pGameMessage = nullptr;
}

eng::Scene* BoidGameManager::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;

    // The information layer comes first: the game layer attaches the HUD to it.
    m_sceneInfoLayer = createSceneInfoLayer();
    if (m_sceneInfoLayer) {
        m_sceneInfoLayer->setPosition(0.0f, 0.0f);
        scene->addChild(m_sceneInfoLayer, kZInfoLayer);
    }

    if (BoidGameManager* game = create()) {
        game->setPosition(0.0f, 0.0f);
        scene->addChild(game, kZGameLayer);
    }

    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kUiSheet, kUiTexture);
    mHudLayer = createHudLayer();
    if (mHudLayer) {
        mHudLayer->setPosition(0.0f, 0.0f);
        scene->addChild(mHudLayer, kZHudLayer);
    }

    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kEffectSheet, kEffectTexture);
    m_Scene = scene;
    return scene;
}

BoidGameManager* BoidGameManager::create() { return eng::createAndInit<BoidGameManager>(); }

HudLayer* BoidGameManager::createHudLayer() {
    HudLayer* hud = HudLayer::create();
    if (!hud) return nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();

    hud->setKeypadEnabled(true);
    g_isPopupQuitLayer = false;
    g_isPopupPauseLayer = false;

    // Pause button: H / 10 tall, centred 20 units in from the top-right corner.
    if (eng::MenuItemSprite* pause = eng::MenuItemSprite::createWithFrames("btn_pauseo02.png", "btn_playo02.png", hud,
                                                                           &HudLayer::menuPauseCallback)) {
        const float itemHeight = pause->getContentSize().height;
        if (itemHeight > 0.0f) pause->setScale((win.height / 10.0f) / itemHeight);
        pause->setPosition(0.0f, 0.0f);
        eng::Menu* menu = eng::Menu::create(pause);
        // In a portrait window the button grows past the inset: there it stays inside the corner.
        const float half = pause->getContentSize().height * pause->getScale() / 2.0f;
        const float inset = win.height > win.width ? std::max(HudLayer::kEdgeInset, half) : HudLayer::kEdgeInset;
        menu->setPosition(win.width - inset, win.height - inset);
        hud->addChild(menu);
        hud->setPauseMenu(menu, pause);
    }

    // Both sticks: auto-centre, a dead zone of 10 units, the shared thumb picture.
    auto makeStick = [](const char* background) -> std::pair<eng::JoystickControl*, eng::JoystickSkin*> {
        eng::JoystickControl* stick = eng::JoystickControl::create(eng::Rect::ZERO);
        eng::JoystickSkin* skin = eng::JoystickSkin::create();
        if (!stick || !skin) return {nullptr, nullptr};
        stick->setAutoCenter(true);
        stick->setHasDeadzone(true);
        stick->setDeadRadius(HudLayer::kDeadRadius);
        if (eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName(background)) {
            bg->setScale(1.0f);
            skin->setBackgroundSprite(bg);
        }
        if (eng::Sprite* thumb = eng::Sprite::createWithSpriteFrameName("joystick_thumb02_68xo01.png")) {
            thumb->setScale(1.0f);
            skin->setThumbSprite(thumb);
        }
        return {stick, skin};
    };

    auto [moveStick, moveSkin] = makeStick("joystick_base02_o03.png");
    if (moveSkin) {
        moveSkin->setPosition(HudLayer::kMoveStickX, HudLayer::kStickY);
        moveSkin->setJoystick(moveStick);
        hud->addChild(moveSkin);
        hud->setMoveJoystick(moveStick, moveSkin);
    }
    auto [aimStick, aimSkin] = makeStick("joystick_base03_o03.png");
    if (aimSkin) {
        aimSkin->setPosition(win.width - aimSkin->getWidth() * 0.5f - HudLayer::kEdgeInset, HudLayer::kStickY);
        aimSkin->setJoystick(aimStick);
        hud->addChild(aimSkin);
        hud->setAimJoystick(aimStick, aimSkin);
    }
    return hud;
}

BoidGameSceneInfoLayer* BoidGameManager::createSceneInfoLayer() { return BoidGameSceneInfoLayer::create(); }

template <class T>
T* BoidGameManager::addManager(T* manager, int zAndTag) {
    if (manager) addChild(manager, zAndTag, zAndTag);
    return manager;
}

bool BoidGameManager::init() {
    if (!eng::Layer::init()) return false;
    s_registryOwner = this;

    initData();
    eng::AudioEngine::instance().playBackgroundMusic(kBattleMusic, true);

    // Milliseconds of the wall clock in 32-bit signed arithmetic (wrapping, as the seed always has).
    const eng::clock::WallTime now = eng::clock::now();
    const std::uint32_t millis =
        static_cast<std::uint32_t>(now.seconds) * 1000u + static_cast<std::uint32_t>(now.microseconds / 1000);
    srand48(static_cast<std::int32_t>(millis));

    CEffect::shareKXExplosion();
    initGlobalTextureFrames();

    m_ownedSceneInfo.reset(BoidGamePlaySceneInfo::create());
    playSceneInfo = m_ownedSceneInfo.get();
    if (playSceneInfo) playSceneInfo->currentWaveIndex = startWaveIndex();

    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Vec2 centre(win.width * 0.5f, win.height * 0.5f);

    m_ownedMapManager.reset(KXGameMapManager::create());
    m_gameMapManager = m_ownedMapManager.get();
    m_ownedMap.reset(m_gameMapManager ? m_gameMapManager->getGameMap() : nullptr);
    mGameMap = m_ownedMap.get();
    if (m_gameMapManager) {
        if (eng::Sprite* picture = m_gameMapManager->getMapSprite()) {
            picture->setPosition(centre);
            addChild(picture, kZArenaPicture);
        }
        if (eng::Sprite* outer = m_gameMapManager->getOuterBGSprite()) {
            outer->setPosition(centre);
            addChild(outer, kZOuterBackground);
        }
    }

    m_gameMapBGManager = KXGameMapBGManager::create();
    if (m_gameMapBGManager) addChild(m_gameMapBGManager, kZMapEdges);
    m_bonusItemManager = addManager(KXBonusItemManager::create(), kZBonusItems);
    m_kxTurretManager = addManager(KXTurretManager::create(), kZTurrets);
    m_kxBossManager = addManager(KXBossManager::create(), kZBossWaves);
    m_playerBulletManager = addManager(KXPlayerBulletManager::create(), kZPlayerBullets);
    m_playerMissileManager = addManager(KXMissileManager::create(), kZPlayerMissiles);
    m_bombManager = addManager(KXBombManager::create(), kZBombs);
    m_enemyBulletManager = addManager(KXEnemyBulletManager::create(), kZEnemyBullets);
    enemyMissilemanager = addManager(KXEnemyMissileManager::create(), kZEnemyMissiles);

    m_pPlayer = BoidPlayerSprite::create(g_sType);
    if (m_pPlayer) {
        // The starting score comes from the store; a damaged value is held to the score's range.
        const int startScore = std::clamp(g_prev_topScore, 0, BoidPlayerSprite::kMaxScore);
        m_pPlayer->m_score = startScore;
        m_pPlayer->setAddLifeScore(startScore);
        addChild(m_pPlayer, kZPlayer, kZPlayer);
    }

    m_pEnemyManager = addManager(KXEnemyManager::create(), kZFlock);
    m_eliteManager = addManager(EliteEnemyManager::create(), kZElites);
    m_boidBossManager = addManager(BoidBossManager::create(), kZBoidBosses);
    m_bossBulletManager = addManager(KXBossBulletManager::create(), kZBossBullets);
    m_specUnitManager = addManager(KXSpecUnitManager::create(), kZSpecUnits);
    enemyMissileManager2 = addManager(KXEnemyMissileManager2::create(), kZEnemyMissiles2);
    m_specWaveManager = addManager(KXSpecWaveManager::create(), kZSpecWaves);

    m_pGameMessage = BoidGameMessage::create();
    if (m_pGameMessage && m_sceneInfoLayer) m_sceneInfoLayer->addChild(m_pGameMessage, kZGameMessage, kZGameMessage);

    restorePlayerData();
    scheduleUpdate();
    return true;
}

void BoidGameManager::initData() { m_designSize = eng::View::instance().getDesignResolutionSize(); }

void BoidGameManager::initGlobalTextureFrames() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSpawnSheet);
}

void BoidGameManager::restorePlayerData() {
    if (startWaveIndex() > 1) {
        BoidPlayerSprite* ship = m_pPlayer;
        if (!ship) return;
        if (g_sType == 1) {
            ship->m_maxBulletType = storedBulletType("bullettypeindex1", 1, 3);
            ship->m_typeLevels[0] = storedIntOr("bulletlevel1l1", 1);
            ship->m_typeLevels[1] = storedIntOr("bulletlevel1l2", 1);
            ship->m_typeLevels[2] = storedIntOr("bulletlevel1l3", 1);
            ship->m_missileLevel = storedIntOr("missilelevel", 0);
        } else if (g_sType == 2) {
            ship->m_maxBulletType = storedBulletType("bullettypeindex2", 11, 13);
            ship->m_typeLevels[3] = storedIntOr("bulletlevel2l1", 1);
            ship->m_typeLevels[4] = storedIntOr("bulletlevel2l2", 1);
            ship->m_typeLevels[5] = storedIntOr("bulletlevel2l3", 1);
            ship->m_missileLevel2 = storedIntOr("missilelevel2", 0);
        }
        return;
    }
    // A new game (or a resume before wave 2): both ships start from the default loadout.
    for (const char* key : {"bullettypeindex1", "bulletlevel1l1", "bulletlevel1l2", "bulletlevel1l3",
                            "bullettypeindex2", "bulletlevel2l1", "bulletlevel2l2", "bulletlevel2l3"})
        saveText(key, "1");
    saveText("missilelevel", "0");
    saveText("missilelevel2", "0");
    // The wave and score this game starts from go with its reset weapons, so that a quit before the
    // first wave starts cannot leave a saved wave of the old game beside the new game's loadout.
    saveText(BoidGamePlaySceneInfo::kKeyLastCompletedWave, std::to_string(startWaveIndex()).c_str());
    saveText(BoidGamePlaySceneInfo::kKeySavedScore,
             std::to_string(std::clamp(g_prev_topScore, 0, BoidPlayerSprite::kMaxScore)).c_str());
}

void BoidGameManager::viewpointUpdate() {
    if (!m_pPlayer || !mGameMap) return;
    const float w = m_designSize.width;
    const float h = m_designSize.height;
    const float px = m_pPlayer->getPositionX();
    const float py = m_pPlayer->getPositionY();
    const float left = static_cast<float>(mGameMap->getWalkableLeft());
    const float right = static_cast<float>(mGameMap->getWalkableRight());
    const float bottom = static_cast<float>(mGameMap->getWalkableBottom());
    const float top = static_cast<float>(mGameMap->getWalkableTop());

    // Outside the band the camera freezes where it was; it never clamps.
    if (px < right - w * 0.5f + kCameraEdgeSlack && px > left + w * 0.5f - kCameraEdgeSlack)
        setPositionX(w * 0.5f - px);
    if (py < top - h * 0.5f + kCameraEdgeSlack && py > bottom + h * 0.5f - kCameraEdgeSlack)
        setPositionY(h * 0.5f - py);
}

void BoidGameManager::broadcastInput() {
    if (!m_pPlayer || !mHudLayer || m_pPlayer->m_isDead) return;
    m_pPlayer->move(mHudLayer->getInDirVector());
    m_pPlayer->ahead(mHudLayer->getInAheadVector());
}

void BoidGameManager::update(float dt) {
    (void)dt;
    viewpointUpdate();
    broadcastInput();
    if (playSceneInfo) playSceneInfo->watchArena();
}
