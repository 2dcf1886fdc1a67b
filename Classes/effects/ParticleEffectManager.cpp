// The one-call particle burst.
#include "ParticleEffectManager.h"

namespace {
constexpr int kShortBurstKind = 2;
constexpr float kBurstLife = 0.0f;
constexpr float kBurstLifeVar = 0.6459f;
constexpr float kBurstDuration = 0.1f;
}  // namespace

int ParticleEffectManager::createEffect(int kind, int flag, eng::Node* parent, const eng::Vec2& position,
                                        const std::string& particleFile, const std::string& textureFile) {
    eng::ParticleSystemQuad* ps = eng::ParticleSystemQuad::create(particleFile);
    // The kind comes back even when nothing was created, so the result does not tell success from
    // failure.
    if (!ps || !parent) return kind;
    // Other combinations keep the life and duration from the particle file. The override comes
    // after loading, or the file's values would win.
    if (kind == kShortBurstKind && flag == 0) {
        ps->setLife(kBurstLife);
        ps->setLifeVar(kBurstLifeVar);
        ps->setDuration(kBurstDuration);
    }
    // If the image cannot be loaded, the system keeps what the particle file gave it.
    if (eng::Texture2D* tex = eng::TextureCache::instance().addImage(textureFile)) ps->setTexture(tex);
    ps->setPosition(position);
    ps->setPositionType(eng::ParticleSystemQuad::PositionType::Relative);
    parent->addChild(ps);
    return kind;
}
