// The arena's edge frame: corner and edge pieces placed on the walkable bounds.
#include "KXGameMapBGManager.h"

#include <utility>

#include "KXGameMap.h"

// Frames the walkable rectangle with eight sprites, four corners and four straight pieces, held in
// a single batch node. init has to make the batch before it calls makeMapEdge, which puts every
// piece into it under its own tag. The bounds are read once, at that moment, so a later change to
// them moves no piece, and a second call to makeMapEdge would add a second set on top of the
// first.
KXGameMapBGManager* KXGameMapBGManager::create() { return eng::createAndInit<KXGameMapBGManager>(); }

bool KXGameMapBGManager::init() {
    if (!eng::Layer::init()) return false;
    m_batch = eng::SpriteBatchNode::create(kTexture, kBatchCapacity);
    if (!m_batch) return false;
    addChild(m_batch);
    makeMapEdge();
    scheduleUpdate();
    return true;
}

void KXGameMapBGManager::makeMapEdge() {
    const float l = static_cast<float>(KXGameMap::map_min_x);
    const float r = static_cast<float>(KXGameMap::map_max_x);
    const float b = static_cast<float>(KXGameMap::map_min_y);
    const float t = static_cast<float>(KXGameMap::map_max_y);

    // A missing frame leaves a gap in the frame, nothing more.
    auto add = [this](const char* frame, int tag, const eng::Vec2& pos) -> eng::Sprite* {
        eng::Sprite* piece = eng::Sprite::createWithSpriteFrameName(frame);
        if (!piece) return nullptr;
        piece->setPosition(pos);
        m_batch->addChild(piece, 1, tag);
        return piece;
    };

    eng::Size corner, edge;
    if (auto* f = eng::SpriteFrameCache::instance().getSpriteFrameByName(kCornerFrame)) corner = f->getOriginalSize();
    if (auto* f = eng::SpriteFrameCache::instance().getSpriteFrameByName(kEdgeFrame)) edge = f->getOriginalSize();
    const float cw = corner.width, ch = corner.height;
    const float ew = edge.width, eh = edge.height;

    // The corner frame is used unchanged at the top left and mirrored for the others; half a turn
    // at the bottom right equals flipping both axes.
    add(kCornerFrame, kTagCornerTopLeft, {l, t});
    if (auto* p = add(kCornerFrame, kTagCornerTopRight, {r, t})) p->setFlipX(true);
    if (auto* p = add(kCornerFrame, kTagCornerBottomLeft, {l, b})) p->setFlipY(true);
    if (auto* p = add(kCornerFrame, kTagCornerBottomRight, {r, b})) p->setRotation(180.0f);

    // Each straight piece starts half a corner past the corner point and overlaps it by one unit.
    const float alongX = l + cw * 0.5f + ew * 0.5f - 1.0f;
    // The side pieces are turned by 90 degrees, so their length along y is the frame's width ew,
    // not eh. With b = 100, ch = 40 and ew = 200 the centre is at 219 and the piece starts at 119,
    // one unit inside the corner that ends at 120.
    const float alongY = b + ch * 0.5f + ew * 0.5f - 1.0f;
    add(kEdgeFrame, kTagEdgeTop, {alongX, t + eh * 0.5f});
    add(kEdgeFrame, kTagEdgeBottom, {alongX, b - eh * 0.5f});
    for (auto [tag, x] : {std::pair{kTagEdgeLeft, l - eh * 0.5f}, std::pair{kTagEdgeRight, r + eh * 0.5f}}) {
        if (auto* p = add(kEdgeFrame, tag, {x, alongY})) {
            p->setAnchorPoint({0.5f, 0.5f});
            p->setRotation(90.0f);
        }
    }
}

void KXGameMapBGManager::update(float dt) { (void)dt; }
