// The engine's own cost of building sprite quads, without any rasterising: N rotating sprites in a
// batch node visited on the null backend, against a plain loop that writes the same vertices into
// an array. Both sides alternate in every repeat of one run, both must give the same vertices,
// and the ratio engine/plain is printed per N (goal: at most 1.5). A node takes the sine and
// cosine of its rotation when the rotation is set, so the plain side gets them with the placements:
// neither side does trigonometry in the frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/null/NullBackend.h"
#include "engine/Engine.h"

namespace {

constexpr int kTexture = 16;
constexpr int kRepeats = 9;

// Keeps the pointer to what the renderer submits, so the vertices can be compared.
class CapturingBackend : public eng::NullBackend {
public:
    CapturingBackend() : eng::NullBackend(1280, 720) {}
    void drawGeometry(eng::TextureId texture, eng::BlendMode mode, const eng::Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) override {
        if (capture) captured.insert(captured.end(), vertices, vertices + vertexCount);
        submitted += vertexCount;
        (void)texture;
        (void)mode;
        (void)indices;
        (void)indexCount;
    }
    bool capture = false;
    std::vector<eng::Vertex> captured;
    long submitted = 0;
};

struct Placement {
    float x, y, degrees;
    float cos, sin;  // of the rotation, as the node keeps them
};

std::vector<Placement> makePlacements(int n) {
    std::vector<Placement> p(static_cast<std::size_t>(n));
    std::uint32_t s = 12345;
    auto rnd = [&] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 24);
    };
    for (auto& o : p) {
        o.x = rnd() * 1280;
        o.y = rnd() * 720;
        o.degrees = rnd() * 360;
        const float r = o.degrees * float(M_PI) / 180.0f;
        o.cos = std::cos(r);
        o.sin = std::sin(r);
    }
    return p;
}

// The plain side: the same arithmetic as a node's transform, straight into an array. On a line
// of its own start, so that where the linker puts it does not move its speed from build to build.
__attribute__((noinline, aligned(64))) void plainLoop(const std::vector<Placement>& place, std::vector<eng::Vertex>& out, float u1, float v1) {
    const float w = kTexture, h = kTexture, ax = w * 0.5f, ay = h * 0.5f;
    eng::Vertex* v = out.data();
    for (const Placement& p : place) {
        const float c = p.cos, s = p.sin;
        const float a = c, b = -s, cc = s, d = c;
        const float tx = p.x - (a * ax + cc * ay), ty = p.y - (b * ax + d * ay);
        const float aw = a * w, bw = b * w, ch = cc * h, dh = d * h;
        v[0] = eng::Vertex{tx, ty, 0, v1, 255, 255, 255, 255};
        v[1] = eng::Vertex{tx + aw, ty + bw, u1, v1, 255, 255, 255, 255};
        v[2] = eng::Vertex{tx + ch, ty + dh, 0, 0, 255, 255, 255, 255};
        v[3] = eng::Vertex{tx + aw + ch, ty + bw + dh, u1, 0, 255, 255, 255, 255};
        v += 4;
    }
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    CapturingBackend backend;
    eng::setBackend(&backend);
    eng::Renderer& renderer = eng::Renderer::instance();
    renderer.setProjection(eng::AffineTransform::IDENTITY);
    eng::ImageData image;
    image.width = image.height = kTexture;
    image.rgba.assign(std::size_t(kTexture) * kTexture * 4, 128);
    eng::Texture2D* texture = eng::Texture2D::createWithImage(image);
    texture->retain();

    std::vector<int> sizes = {1000, 10000, 50000};
    if (argc > 1) sizes = {std::atoi(argv[1])};
    double ratio10k = -1;
    bool allSame = true;
    for (int n : sizes) {
        const std::vector<Placement> place = makePlacements(n);
        eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(texture, 29);
        batch->retain();
        for (const Placement& p : place) {
            eng::Sprite* s = eng::Sprite::createWithTexture(texture);
            s->setPosition(p.x, p.y);
            s->setRotation(p.degrees);
            batch->addChild(s);
        }
        eng::AutoreleasePool::instance().drain();
        std::vector<eng::Vertex> plain(std::size_t(n) * 4);
        auto engineFrame = [&] {
            renderer.beginFrame();
            batch->visit(eng::AffineTransform::IDENTITY, 255);
            renderer.endFrame();
        };

        // Same vertices first (a few ulps apart at most: the engine composes with the projection).
        backend.capture = true;
        backend.captured.clear();
        engineFrame();
        backend.capture = false;
        plainLoop(place, plain, 1.0f, 1.0f);
        bool same = backend.captured.size() == plain.size();
        for (std::size_t i = 0; same && i < plain.size(); ++i) {
            const eng::Vertex &e = backend.captured[i], &p = plain[i];
            same = std::fabs(e.x - p.x) < 1e-3f && std::fabs(e.y - p.y) < 1e-3f && e.u == p.u && e.v == p.v &&
                   e.a == p.a;
        }
        allSame = allSame && same;

        // Enough frames per repeat for about 20 ms a side; the median of the repeats' ratios.
        const int frames = std::max(3, 2000000 / n);
        std::vector<double> ratios, engineNs, plainNs;
        for (int r = 0; r < kRepeats; ++r) {
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f) engineFrame();
            const double e = seconds(t0);
            t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f) {
                plainLoop(place, plain, 1.0f, 1.0f);
                // Keeps the compiler from dropping the loop: the array is read as the backend would.
                volatile float sink = plain[std::size_t(f % n) * 4].x;
                (void)sink;
            }
            const double p = seconds(t0);
            ratios.push_back(e / p);
            engineNs.push_back(e / frames / n * 1e9);
            plainNs.push_back(p / frames / n * 1e9);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const double ratio = median(ratios);
        if (n == 10000) ratio10k = ratio;
        std::printf("cpu sprites %6d: engine %.2f ns a sprite, plain loop %.2f ns; ratio %.2f (goal <= 1.5)%s\n", n,
                    median(engineNs), median(plainNs), ratio, same ? "" : "  VERTICES DIFFER");
        batch->release();
        eng::AutoreleasePool::instance().drain();
    }
    if (ratio10k >= 0) std::printf("cpu_sprite_ratio_10k: %.3f\n", ratio10k);
    texture->release();
    eng::AutoreleasePool::instance().drain();
    eng::setBackend(nullptr);
    return allSame ? 0 : 1;
}
