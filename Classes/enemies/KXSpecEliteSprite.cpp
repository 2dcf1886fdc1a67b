// A formation ship: its place in the block or file behind the start point, its straight track,
// the kind-2 sidestep past the player, and the elites' contact rule. Death by the player's
// weapons is the elite's own (explosion, drop rule, score), counted as a formation kill.
#include "KXSpecEliteSprite.h"

#include <cmath>

#include "BattleTally.h"
#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "BoidWithSprite.h"

namespace {

constexpr float kShipScale = 0.4f;
constexpr int kShipHP = 5;
constexpr int kShipScore = 1;

// Shape of one formation kind: ships side by side and the distance between rows. The table below
// is indexed by kind - 1.
struct FormationKind {
    const char* frame;
    int lanes;
    int spacing;
};
constexpr FormationKind kKinds[] = {
    {"plane_eo061.png", 3, 65},
    {"plane_eo032.png", 1, 160},
};

// The track is seven window widths long, plus one spacing for every real formation.
constexpr float kTrackWidths = 7.0f;
// Travel times per window width of track: 1.2 s for kind 1, twice that for kind 2.
constexpr float kTrackSecondsPerWidth = 1.2f;
constexpr float kLaneGap = 90.0f;
// The final straight run of a kind-2 ship: five window widths over 7.5 s per kind factor.
constexpr float kRunWidths = 5.0f;
constexpr float kRunSecondsPerWidth = 7.5f;
constexpr float kRangeSide = 300.0f;
constexpr float kSidestep = 4.0f;
constexpr int kContactDamage = 1;

float windowWidth() { return eng::Director::instance().getWinSize().width; }

}  // namespace

KXSpecEliteSprite* KXSpecEliteSprite::create(int kind, int count, int index, float x, float y,
                                             const eng::Vec2& direction) {
    auto* ship = new KXSpecEliteSprite();
    if (!ship->initWithTrack(kind, count, index, x, y, direction)) {
        delete ship;
        return nullptr;
    }
    ship->autorelease();
    return ship;
}

bool KXSpecEliteSprite::initWithTrack(int kind, int count, int index, float x, float y,
                                      const eng::Vec2& direction) {
    // The range check must come before kKinds[kind - 1] is read; any other kind makes create
    // return nullptr.
    if (kind < 1 || kind > 2 || !CRoleSprite::init()) return false;
    m_type = kind;
    m_isDead = false;
    m_moveDuration = 1.0f;
    m_trackKind = 1;
    m_isStrafing = false;
    m_scale = kShipScale;
    m_trackHeading = 0.0f;
    m_killKind = BattleTally::kFormation;

    if (!makeSprite(kKinds[kind - 1].frame)) return false;
    m_maxHP = kShipHP;
    m_HP = kShipHP;
    m_score = kShipScore;

    const eng::Size frame = m_sprite->getContentSize();
    m_collideWidth = static_cast<int>(frame.width * kShipScale);
    m_collideHeight = static_cast<int>(frame.height * kShipScale);
    m_sprite->setScale(kShipScale);
    // This is still the shared start point S. The track set-up below reads it back and shifts the
    // ship to its own place, so the position has to be set first.
    m_sprite->setPosition(x, y);

    if (kind == 1) {
        setMoveTrackByVector(count, index, direction);
    } else {
        m_trackDir = direction;
        setMoveTrackByVector2(count, index, direction);
    }
    scheduleUpdate();
    return true;
}

void KXSpecEliteSprite::shoot(float /*dt*/) {}

void KXSpecEliteSprite::destroy(eng::Node* /*node*/) {}

void KXSpecEliteSprite::setMoveTrackByVector(int count, int index, const eng::Vec2& direction) {
    m_trackKind = 1;
    const FormationKind& k = kKinds[0];
    m_sprite->runAction(
        eng::Sequence::create(moveActionByParallVertical(k.lanes, k.spacing, count, index, direction),
                              eng::CallFuncN::create(this, &KXSpecEliteSprite::setDelFunc)));
}

void KXSpecEliteSprite::setMoveTrackByVector2(int count, int index, const eng::Vec2& direction) {
    // Must be set before the track is built, because moveActionByParallVertical derives the travel
    // time from it.
    m_trackKind = 2;
    const FormationKind& k = kKinds[1];
    eng::Action* track =
        eng::Sequence::create(moveActionByParallVertical(k.lanes, k.spacing, count, index, direction),
                              eng::CallFuncN::create(this, &KXSpecEliteSprite::setDelFunc));
    // The tag covers the whole sequence, so stopping it for a sidestep also drops the pending
    // setDelFunc and the ship is not ended in the middle of the manoeuvre.
    track->setTag(kTrackActionTag);
    m_sprite->runAction(track);
}

eng::MoveBy* KXSpecEliteSprite::moveActionByParallVertical(int lanes, int spacing, int count, int index,
                                                          const eng::Vec2& direction) {
    // Only the angle of direction is used, so its length does not matter; the wave manager passes
    // the full vector from start point to player.
    const double theta = std::atan2(double(direction.y), double(direction.x));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const float w = windowWidth();
    const int k = lanes > 0 ? lanes : 1;
    float length = kTrackWidths * w;
    if (count / k + count % k > 0) length += float(spacing);
    // The divisor is w for kind 1 and w / 2 for kind 2. With a window 1000 wide, a block flies
    // 7065 units in about 8.5 s and a file 7160 units in about 17.2 s. Length and time are the
    // same for all ships of a formation, so it keeps its shape.
    m_moveDuration = (kTrackSecondsPerWidth * length) / (w * (1.0f - 0.5f * float(m_trackKind - 1)));

    // Lanes 90 apart centred on the track (o to its right); rows one spacing apart behind S.
    const double o = kLaneGap * (index % k) - 0.5 * kLaneGap * (k - 1);
    // Index starts at 1. In a block, ship 1 gets o = 0, b = 65; ship 2 gets o = 90, b = 65; ship 3
    // gets o = -90, b = 130. In a file o stays 0, and b runs from 320 for ship 1 to 960 for ship
    // 5.
    const double b = double(spacing) * (index / k + 1);
    const eng::Vec2 p = m_sprite->getPosition();
    const float sideX = float(p.x + o * s);
    const float sideY = float(p.y - o * c);
    m_sprite->setPosition(float(sideX - b * c), float(sideY - b * s));

    m_trackHeading = getAngleByVector(direction);
    m_sprite->setRotation(m_trackHeading);
    return eng::MoveBy::create(m_moveDuration, eng::Vec2(float(length * c), float(length * s)));
}

// Starts from wherever the sidestep left the ship, and is a full five window widths each time. The
// width cancels out of the time: 7.5 s / 0.5 = 15 s for kind 2.
eng::MoveBy* KXSpecEliteSprite::moveActionByVertical(const eng::Vec2& direction) {
    const double theta = std::atan2(double(direction.y), double(direction.x));
    const float w = windowWidth();
    m_trackHeading = getAngleByVector(direction);
    m_sprite->setRotation(m_trackHeading);
    m_moveDuration = kRunSecondsPerWidth * w / (w * (1.0f - 0.5f * float(m_trackKind - 1)));
    const float run = kRunWidths * w;
    return eng::MoveBy::create(m_moveDuration,
                               eng::Vec2(float(run * std::cos(theta)), float(run * std::sin(theta))));
}

void KXSpecEliteSprite::update(float dt) {
    if (!m_sprite->isVisible()) return;
    detectCollideWithPlayer();
    // A ship destroyed by the contact neither strafes nor turns any more.
    if (!m_sprite->isVisible() || m_type != 2) return;
    // Movement goes before heading: when moveCircle resumes the track it turns the ship along it,
    // and updateHeadingAngle then turns it back to the player within the same frame.
    moveCircle(dt);
    updateHeadingAngle();
}

void KXSpecEliteSprite::detectCollideWithPlayer() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player) return;
    if (!getCollideBox().intersectsRect(player->getCollideBox())) return;
    // A shielded player takes nothing while the ship is still hurt. Without a shield both are hurt
    // by 1, unless either is already dead. The test runs every frame, so lasting contact repeats
    // the damage.
    if (player->m_hasShield) {
        hurt(kContactDamage);
        return;
    }
    if (player->m_isDead || m_isDead) return;
    hurt(kContactDamage);
    player->hurt(kContactDamage);
}

eng::Rect KXSpecEliteSprite::detectRangeBox() const {
    const eng::Vec2 p = m_sprite->getPosition();
    return eng::Rect(p.x - kRangeSide * 0.5f, p.y - kRangeSide * 0.5f, kRangeSide, kRangeSide);
}

// Switches between two states. On entering range the track action is stopped once and the ship is
// moved by hand each frame; on leaving, a new run is started once. m_isStrafing keeps either
// switch from repeating. The step ignores dt, so sidestep speed follows the frame rate.
void KXSpecEliteSprite::moveCircle(float /*dt*/) {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player) return;
    if (player->getCollideBox().intersectsRect(detectRangeBox())) {
        if (!m_isStrafing) {
            m_sprite->stopActionByTag(kTrackActionTag);
            m_isStrafing = true;
        }
        updatePosByToTargetAngle();
        return;
    }
    if (!m_isStrafing) return;
    eng::Action* run = eng::Sequence::create(moveActionByVertical(m_trackDir),
                                             eng::CallFuncN::create(this, &KXSpecEliteSprite::setDelFunc));
    // Same tag as the first track, so the next sidestep can stop this run too.
    run->setTag(kTrackActionTag);
    m_sprite->runAction(run);
    m_isStrafing = false;
}

void KXSpecEliteSprite::updatePosByToTargetAngle() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player) return;
    const eng::Vec2 here = m_sprite->getPosition();
    const eng::Vec2 f = BoidWithSprite::normalize(m_trackDir);
    const eng::Vec2 u = BoidWithSprite::normalize(player->m_sprite->getPosition() - here);
    const eng::Vec2 left(-f.y, f.x);
    // The player ahead: pass him on the left of the track; behind: on the right.
    const float side = (f.x * u.x + f.y * u.y) > 0.0f ? kSidestep : -kSidestep;
    // Flying straight down, f = (0, -1) and left = (1, 0). A player ahead gives a step of (4, -4),
    // one behind gives (-4, -4). A dot product of exactly 0 counts as behind.
    m_sprite->setPosition(here + f * kSidestep + left * side);
}

void KXSpecEliteSprite::updateHeadingAngle() {
    BoidPlayerSprite* player = BoidGameManager::m_pPlayer;
    if (!player) return;
    const eng::Vec2 target = player->m_sprite->getPosition();
    m_sprite->setRotation(getAngle(target.x, target.y));
}

// Hiding the sprite ends the work in update, and m_isDead is the flag by which the wave manager
// finds the ship and removes it. Since hurt is not called, the end of a track is kept apart from a
// kill.
void KXSpecEliteSprite::setDelFunc(eng::Node* /*node*/) {
    m_sprite->setVisible(false);
    m_isDead = true;
}
