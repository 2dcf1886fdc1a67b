// Fuzz target "particle": a particle file loaded as the game loads its effects, then run and
// drawn for a few frames. A loaded system must respect the particle limit.
#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "math/Geometry.h"
#include "particles/ParticleSystemQuad.h"
#include "render/Renderer.h"

namespace fuzzing {

namespace {
constexpr int kFrames = 12;
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

int fuzzParticleFile(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    sandbox.put("input.plist", data, size);
    eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create("input.plist");
    if (!system) return 0;
    if (system->getTotalParticles() < 0 || system->getTotalParticles() > eng::ParticleSystemQuad::kMaxTotalParticles)
        invariantBroken("particle", "a loaded system exceeds the particle limit");
    system->setPosition(eng::Vec2(288, 162));
    eng::Renderer& renderer = eng::Renderer::instance();
    for (int i = 0; i < kFrames; ++i) {
        system->update(kFrame);
        if (system->getParticleCount() > system->getTotalParticles())
            invariantBroken("particle", "more particles alive than the system holds");
        renderer.beginFrame();
        system->draw(eng::AffineTransform::IDENTITY, 255);
        renderer.endFrame();
    }
    return 0;
}

}  // namespace fuzzing
