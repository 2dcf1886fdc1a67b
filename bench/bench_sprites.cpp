// Sprite submission cost: 10,000 moving, rotating sprites in one batch node drawn through the
// engine, against the same quads built by hand and handed to SDL_RenderGeometry in one call.
// Both run on the SDL software renderer into a 1280x720 offscreen surface; the ratio is printed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "base/AutoreleasePool.h"
#include "render/Renderer.h"
#include "scene/Sprite.h"
#include "scene/SpriteBatchNode.h"
#include "sprites/Texture2D.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 10000;
constexpr float kPi = 3.14159265358979323846f;

// A soft round dot, so blending does real work.
eng::ImageData makeDot(int size) {
    eng::ImageData img;
    img.width = img.height = size;
    img.rgba.resize(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            const float a = std::max(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = &img.rgba[(std::size_t(y) * size + x) * 4];
            p[0] = 255;
            p[1] = std::uint8_t(128 + x * 127 / size);
            p[2] = 64;
            p[3] = std::uint8_t(a * 255);
        }
    return img;
}

// Where sprite i is in frame n, in design units (y up), and its rotation in degrees clockwise.
struct Motion {
    float x0, y0, vx, vy, r0, vr;
};
std::vector<Motion> makeMotions() {
    std::vector<Motion> m(kSprites);
    std::uint32_t s = 12345;
    auto rnd = [&] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 24);
    };
    for (auto& o : m) o = {rnd() * kWidth, rnd() * kHeight, rnd() * 4 - 2, rnd() * 4 - 2, rnd() * 360, rnd() * 6 - 3};
    return m;
}
inline void place(const Motion& m, int frame, float& x, float& y, float& rot) {
    x = std::fmod(m.x0 + m.vx * float(frame) + 4.0f * kWidth, float(kWidth));
    y = std::fmod(m.y0 + m.vy * float(frame) + 4.0f * kHeight, float(kHeight));
    rot = m.r0 + m.vr * float(frame);
}

struct Fixture {
    std::unique_ptr<eng::SdlBackend> backend;
    SDL_Renderer* renderer = nullptr;
    std::vector<Motion> motions = makeMotions();
    std::map<int, eng::Texture2D*> textures;

    Fixture() {
        std::string error;
        eng::SdlBackendOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.headless = true;
        o.audio = false;
        backend = eng::SdlBackend::create(o, error);
        if (!backend) {
            std::fprintf(stderr, "bench_sprites: %s\n", error.c_str());
            std::exit(1);
        }
        eng::setBackend(backend.get());
        renderer = static_cast<SDL_Renderer*>(backend->sdlRenderer());
        // Design space = output pixels, y flipped: what the director sets for a 1280x720 frame.
        eng::AffineTransform p;
        p.d = -1;
        p.ty = float(kHeight);
        eng::Renderer::instance().setProjection(p);
    }
    eng::Texture2D* texture(int size) {
        auto& t = textures[size];
        if (!t) {
            t = eng::Texture2D::createWithImage(makeDot(size));
            t->retain();
        }
        return t;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The engine side: one batch node of kSprites sprites, moved and drawn once per frame.
struct EngineScene {
    eng::SpriteBatchNode* batch = nullptr;
    std::vector<eng::Sprite*> sprites;
    int frame = 0;

    explicit EngineScene(int size) {
        eng::Texture2D* tex = fixture().texture(size);
        batch = eng::SpriteBatchNode::createWithTexture(tex, 29);
        batch->retain();
        for (int i = 0; i < kSprites; ++i) {
            eng::Sprite* s = eng::Sprite::createWithTexture(tex);
            batch->addChild(s);
            sprites.push_back(s);
        }
        eng::AutoreleasePool::instance().drain();
    }
    ~EngineScene() { batch->release(); }
    void drawFrame() {
        const auto& motions = fixture().motions;
        for (int i = 0; i < kSprites; ++i) {
            float x, y, rot;
            place(motions[std::size_t(i)], frame, x, y, rot);
            sprites[std::size_t(i)]->setPosition(x, y);
            sprites[std::size_t(i)]->setRotation(rot);
        }
        eng::Renderer& r = eng::Renderer::instance();
        r.beginFrame();
        batch->visit(eng::AffineTransform::IDENTITY, 255);
        r.endFrame();  // presents, which makes SDL rasterise the queued geometry
        ++frame;
    }
};

// The raw side: the same quads computed by hand into SDL_Vertex and drawn in one call.
struct RawScene {
    SDL_Renderer* renderer = fixture().renderer;
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> vertices = std::vector<SDL_Vertex>(std::size_t(kSprites) * 4);
    std::vector<int> indices = std::vector<int>(std::size_t(kSprites) * 6);
    float half;
    int frame = 0;

    explicit RawScene(int size) : half(float(size) * 0.5f) {
        const eng::ImageData img = makeDot(size);
        tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
        SDL_UpdateTexture(tex, nullptr, img.rgba.data(), size * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        for (int q = 0; q < kSprites; ++q) {
            const int b = q * 4;
            const int idx[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(idx, idx + 6, &indices[std::size_t(q) * 6]);
        }
    }
    ~RawScene() { SDL_DestroyTexture(tex); }
    void drawFrame() {
        const auto& motions = fixture().motions;
        for (int i = 0; i < kSprites; ++i) {
            float x, y, rot;
            place(motions[std::size_t(i)], frame, x, y, rot);
            const float rad = rot * kPi / 180.0f, c = std::cos(rad), s = std::sin(rad);
            // Corners bl, br, tl, tr around the centre, turned clockwise, then y flipped to pixels.
            const float lx[4] = {-half, half, -half, half}, ly[4] = {-half, -half, half, half};
            const float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
            SDL_Vertex* out = &vertices[std::size_t(i) * 4];
            for (int k = 0; k < 4; ++k) {
                const float px = x + lx[k] * c + ly[k] * s, py = y - lx[k] * s + ly[k] * c;
                out[k] = SDL_Vertex{SDL_FPoint{px, float(kHeight) - py}, SDL_Color{255, 255, 255, 255},
                                    SDL_FPoint{u[k], v[k]}};
            }
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, tex, vertices.data(), kSprites * 4, indices.data(), kSprites * 6);
        SDL_RenderPresent(renderer);
        ++frame;
    }
};

void BM_EngineBatch(benchmark::State& state) {
    EngineScene scene(int(state.range(0)));
    for (auto _ : state) scene.drawFrame();
    state.counters["draw_calls"] = eng::Renderer::instance().drawCallsLastFrame();
}

void BM_RawGeometry(benchmark::State& state) {
    RawScene scene(int(state.range(0)));
    for (auto _ : state) scene.drawFrame();
}

// Both sides alternately in every iteration, timed apart: the ratio is immune to the machine's
// load drifting between two separate runs.
void BM_SideBySide(benchmark::State& state) {
    EngineScene engine(int(state.range(0)));
    RawScene raw(int(state.range(0)));
    double engineSeconds = 0, rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.drawFrame();
        const auto t1 = Clock::now();
        raw.drawFrame();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}

BENCHMARK(BM_EngineBatch)->Arg(16)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawGeometry)->Arg(16)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SideBySide)->Arg(16)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Keeps each run's time so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        double engine = 0, raw = 0, ratio = 0;
    };
    std::map<std::string, Pair> pairs;  // by sprite size
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_name.function_name != "BM_SideBySide") continue;
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "mean") continue;
            auto get = [&](const char* k) { auto it = run.counters.find(k); return it == run.counters.end() ? 0.0 : double(it->second); };
            pairs[run.run_name.args] = Pair{get("engine_ms"), get("raw_ms"), get("ratio")};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [size, p] : reporter.pairs)
        std::printf("%s px sprites, side by side: engine %.3f ms, raw SDL_RenderGeometry %.3f ms, ratio engine/raw = %.3f "
                    "(goal <= 1.3)\n",
                    size.c_str(), p.engine, p.raw, p.ratio);
    for (auto& [size, t] : fixture().textures) t->release();
    eng::setBackend(nullptr);
    benchmark::Shutdown();
    return 0;
}
