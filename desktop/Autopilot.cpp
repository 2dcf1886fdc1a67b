// The bot's decisions: potential-field steering over what the game registry shows, taps on the
// front end's buttons once each screen has settled.
#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameProbe.h"
#include "InputAdapter.h"
#include "engine/Engine.h"

namespace host {

namespace {
constexpr int kTapId = 900;
constexpr long kTapHoldFrames = 3;
constexpr long kSettleFrames = 45;         // a screen shows this long before the bot taps it
constexpr long kGameOverWaitFrames = 150;  // lets the game-over popup be seen (and shot)
constexpr float kEnemyRange = 170.0f;
constexpr float kBulletRange = 110.0f;
constexpr float kMissileRange = 170.0f;
constexpr float kBossRange = 260.0f;  // bosses are large and hurt on contact
constexpr float kItemRange = 320.0f;
constexpr float kEngageRange = 220.0f;     // farther than this the bot closes in to shoot
constexpr float kCrowdRange = 150.0f;
constexpr int kCrowdCount = 6;
constexpr long kSkillCooldownFrames = 120;
constexpr long kSwitchEveryFrames = 900;
constexpr float kRamBelowSkill = 0.3f;
constexpr float kMaxAimError = 0.6f;            // radians
constexpr float kSkillButtonFromSkill = 0.5f;   // a weaker bot forgets its special skill

eng::Vec2 unit(const eng::Vec2& v) {
    const float len = v.length();
    return len > 1e-4f ? v / len : eng::Vec2();
}
}  // namespace

BotSticks Autopilot::decide(const GameSurroundings& s, const std::optional<eng::Vec2>& arenaCentre, float skill) {
    skill = std::clamp(skill, 0.0f, 1.0f);
    BotSticks out;
    eng::Vec2 push;
    int near = 0;
    float nearestSq = std::numeric_limits<float>::max();
    eng::Vec2 nearest;
    for (const eng::Vec2& e : s.enemies) {
        const eng::Vec2 d = s.ship - e;
        const float dist = d.length();
        if (d.lengthSquared() < nearestSq) {
            nearestSq = d.lengthSquared();
            nearest = e;
        }
        if (dist < kCrowdRange) ++near;
        if (dist < kEnemyRange && dist > 1e-3f) push += d / dist * (skill * (kEnemyRange - dist) / kEnemyRange);
    }
    for (const eng::Vec2& b : s.bullets) {
        const eng::Vec2 d = s.ship - b;
        const float dist = d.length();
        if (dist < kBulletRange && dist > 1e-3f) push += d / dist * (2.0f * skill * (kBulletRange - dist) / kBulletRange);
    }
    for (const eng::Vec2& b : s.bosses) {
        const eng::Vec2 d = s.ship - b;
        const float dist = d.length();
        if (dist < kBossRange && dist > 1e-3f) push += d / dist * (1.5f * skill * (kBossRange - dist) / kBossRange);
    }
    for (const eng::Vec2& m : s.missiles) {
        const eng::Vec2 d = s.ship - m;
        const float dist = d.length();
        if (dist < kMissileRange && dist > 1e-3f) push += d / dist * (2.5f * skill * (kMissileRange - dist) / kMissileRange);
    }
    float itemSq = kItemRange * kItemRange;
    std::optional<eng::Vec2> item;
    for (const eng::Vec2& i : s.items) {
        const float dsq = (i - s.ship).lengthSquared();
        if (dsq < itemSq) {
            itemSq = dsq;
            item = i;
        }
    }
    if (item) push += unit(*item - s.ship) * 0.8f;
    // Bullets fly a limited time: a lone far enemy is hunted down, or the wave never ends.
    if (!s.enemies.empty() && nearestSq > kEngageRange * kEngageRange) push += unit(nearest - s.ship) * 0.7f;
    // A weak bot flies at what it sees instead of keeping its distance.
    if (!s.enemies.empty() && skill < kRamBelowSkill) push += unit(nearest - s.ship) * (1.0f - skill);
    // Drifting back toward the middle keeps the bot off the walls, where it would be cornered.
    if (arenaCentre) {
        const eng::Vec2 toCentre = *arenaCentre - s.ship;
        const float dist = toCentre.length();
        if (dist > 200.0f) push += unit(toCentre) * std::min(0.6f, (dist - 200.0f) / 600.0f);
    }
    out.move = push.length() > 1.0f ? unit(push) : push;
    if (!s.enemies.empty()) {
        // Aim drifts off the target by up to kMaxAimError at skill 0, the same way each frame for a
        // given target so that a run stays repeatable.
        const float wobble = std::sin(nearest.x * 0.05f + nearest.y * 0.03f);
        const float error = (1.0f - skill) * kMaxAimError * wobble;
        const eng::Vec2 to = nearest - s.ship;
        const float c = std::cos(error), si = std::sin(error);
        out.aim = InputAdapter::aimToward(s.ship, s.ship + eng::Vec2(to.x * c - to.y * si, to.x * si + to.y * c));
    }
    out.crowded = near >= kCrowdCount;
    return out;
}

void Autopilot::tap(const eng::Vec2& point) {
    InputAdapter::touchDown(kTapId, point);
    m_tapPoint = point;
    m_tapReleaseFrame = m_frame + kTapHoldFrames;
    ++m_taps;
}

void Autopilot::frontEnd() {
    m_input.setBotSticks(std::nullopt, std::nullopt);
    // The bot always plays a new game: over saved progress it answers the menu's question with YES.
    eng::MenuItem* target = GameProbe::startSceneStartButton();
    if (!target) target = GameProbe::newStartConfirmButton();
    if (!target) target = GameProbe::menuNewStartButton();
    if (!target || !GameProbe::pressable(target)) return;
    if (m_frame - m_settledSince < kSettleFrames) return;
    tap(GameProbe::screenPositionOf(target));
    m_settledSince = m_frame;  // one tap per settled screen
}

void Autopilot::inGame() {
    if (eng::MenuItem* back = GameProbe::gameOverReturnButton()) {
        m_input.setBotSticks(eng::Vec2(), eng::Vec2());
        if (m_frame - m_settledSince >= kGameOverWaitFrames) {
            tap(GameProbe::screenPositionOf(back));
            m_settledSince = m_frame;
        }
        return;
    }
    GameSurroundings s;
    if (!GameProbe::surroundings(s)) {
        m_input.setBotSticks(eng::Vec2(), eng::Vec2());
        return;
    }
    eng::Vec2 centre;
    const bool haveCentre = GameProbe::arenaCentreOnScreen(centre);
    const BotSticks sticks = decide(s, haveCentre ? std::optional<eng::Vec2>(centre) : std::nullopt, m_skill);
    m_input.setBotSticks(sticks.move, sticks.aim);
    if (sticks.crowded && m_skill >= kSkillButtonFromSkill && m_frame - m_lastSkillFrame >= kSkillCooldownFrames) {
        if (InputAdapter::press(HudButton::Skill)) m_lastSkillFrame = m_frame;
    }
    if (m_frame - m_lastSwitchFrame >= kSwitchEveryFrames) {
        InputAdapter::press(HudButton::Switch);
        m_lastSwitchFrame = m_frame;
    }
}

void Autopilot::beforeStep() {
    ++m_frame;
    if (m_tapPoint && m_frame >= m_tapReleaseFrame) {
        InputAdapter::touchUp(kTapId, *m_tapPoint);
        m_tapPoint.reset();
    }
    // A new screen (scene or game-over popup) must settle before the bot taps it.
    const void* screen = eng::Director::instance().getRunningScene();
    if (GameProbe::gameOverReturnButton()) screen = GameProbe::gameOverReturnButton();
    if (GameProbe::newStartConfirmButton()) screen = GameProbe::newStartConfirmButton();
    if (screen != m_lastScreen || eng::Director::instance().isInTransition()) {
        m_lastScreen = screen;
        m_settledSince = m_frame;
    }
    if (m_tapPoint) return;
    if (GameProbe::gameRunning()) inGame();
    else frontEnd();
}

}  // namespace host
