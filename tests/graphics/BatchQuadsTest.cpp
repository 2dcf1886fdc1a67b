// The quads a batch node writes: for each sprite, the corners of compose(batch to pixels, sprite to
// batch) in texture coordinates of its rectangle, equal to the scalar arithmetic whatever path the
// batch's walk takes (leaf sprites, sprites with children, a batch under a rotated or translucent
// parent), and following what is changed after a sprite joined (rectangle, flips, children).
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "render/TransformMath.h"

using namespace eng;

namespace {

class CapturingBackend : public NullBackend {
public:
    CapturingBackend() : NullBackend(320, 240) {}
    void drawGeometry(TextureId texture, BlendMode mode, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override {
        NullBackend::drawGeometry(texture, mode, vertices, vertexCount, indices, indexCount);
        captured.insert(captured.end(), vertices, vertices + vertexCount);
    }
    std::vector<Vertex> captured;
};

// The quad of one sprite (bl, br, tl, tr) with the scalar arithmetic, one operation at a time.
void expectedQuad(const Sprite* s, const AffineTransform& batchToPixels, unsigned batchOpacity, const Texture2D* tex,
                  std::vector<Vertex>& out) {
    const AffineTransform m = compose(batchToPixels, s->nodeToParentTransform());
    const float w = s->getContentSize().width, h = s->getContentSize().height;
    const float invW = 1.0f / float(tex->getPixelsWide()), invH = 1.0f / float(tex->getPixelsHigh());
    const Rect& r = s->getTextureRect();
    float u0 = r.getMinX() * invW, u1 = r.getMaxX() * invW, v0 = r.getMinY() * invH, v1 = r.getMaxY() * invH;
    if (s->isFlipX()) std::swap(u0, u1);
    if (s->isFlipY()) std::swap(v0, v1);
    const std::uint8_t a = std::uint8_t(batchOpacity * s->getOpacity() / 255u);
    const Color3B c = s->getColor();
    const float ax = m.a * w, bx = m.b * w, cy = m.c * h, dy = m.d * h;
    out.push_back(Vertex{m.tx, m.ty, u0, v1, c.r, c.g, c.b, a});
    out.push_back(Vertex{m.tx + ax, m.ty + bx, u1, v1, c.r, c.g, c.b, a});
    out.push_back(Vertex{m.tx + cy, m.ty + dy, u0, v0, c.r, c.g, c.b, a});
    out.push_back(Vertex{m.tx + ax + cy, m.ty + bx + dy, u1, v0, c.r, c.g, c.b, a});
}

void expectSameVertices(const std::vector<Vertex>& got, const std::vector<Vertex>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        // Equal values, not merely close: the pictures must not move by a rounding.
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].u, want[i].u);
        EXPECT_EQ(got[i].v, want[i].v);
        EXPECT_EQ(std::memcmp(&got[i].r, &want[i].r, 4), 0);
    }
}

class BatchQuads : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(320, 240);
        setBackend(&backend);
        ImageData image = gfxtest::solidImage(64, 32, 200, 100, 50);
        texture = Texture2D::createWithImage(image);
        texture->retain();
        root = Node::create();
        root->retain();
        holder = Node::create();
        root->addChild(holder);
        batch = SpriteBatchNode::createWithTexture(texture, 4);
        holder->addChild(batch);
    }
    void TearDown() override {
        root->release();
        texture->release();
        AutoreleasePool::instance().drain();
        setBackend(&testsupport::nullBackend());
    }
    Sprite* add(const Rect& rect, float x, float y, float degrees) {
        Sprite* s = Sprite::createWithTexture(texture, rect);
        s->setPosition(x, y);
        s->setRotation(degrees);
        batch->addChild(s);
        return s;
    }
    AffineTransform batchToPixels() const {
        return compose(Renderer::instance().getProjection(), batch->nodeToWorldTransform());
    }
    const std::vector<Vertex>& draw() {
        backend.captured.clear();
        gfxtest::drawFrame(root);
        return backend.captured;
    }

    CapturingBackend backend;
    Texture2D* texture = nullptr;
    Node* root = nullptr;
    Node* holder = nullptr;
    SpriteBatchNode* batch = nullptr;
};

TEST_F(BatchQuads, EverySpriteIsTheScalarComposition) {
    std::vector<Sprite*> sprites;
    sprites.push_back(add(Rect(0, 0, 16, 16), 40.25f, 30.5f, 0));
    sprites.push_back(add(Rect(16, 8, 12, 20), 100.3f, 77.7f, 33.3f));
    Sprite* scaled = add(Rect(4, 4, 20, 10), 150, 120, -170);
    scaled->setScale(0.37f, -2.5f);
    scaled->setAnchorPoint(Vec2(0.3f, 0.8f));
    sprites.push_back(scaled);
    Sprite* corner = add(Rect(32, 0, 32, 32), 10, 200, 90);
    corner->setIgnoreAnchorPointForPosition(true);
    corner->setColor(Color3B(10, 20, 30));
    corner->setOpacity(77);
    sprites.push_back(corner);
    Sprite* flipped = add(Rect(8, 16, 24, 16), 250.5f, 60, 12.5f);
    flipped->setFlipX(true);
    sprites.push_back(flipped);
    Sprite* hidden = add(Rect(0, 0, 8, 8), 5, 5, 0);
    hidden->setVisible(false);
    add(Rect(0, 0, 0, 8), 5, 5, 0);  // no area: no quad
    // A run of leaves long enough to be taken in groups (eight, or four where eight are not all
    // usual), with one hidden and one placing its corner among them, and a few left over.
    for (int i = 0; i < 43; ++i) {
        Sprite* s = add(Rect(float(i * 4), float(i % 3) * 8, 9 + float(i), 7 + float(i % 4)), 20.0f + float(i) * 23.3f,
                        200.0f - float(i) * 13.1f, float(i) * 41.7f - 200.0f);
        s->setScale(0.5f + float(i) * 0.21f, 1.3f - float(i) * 0.17f);
        s->setAnchorPoint(Vec2(float(i % 5) * 0.25f, 1.0f - float(i % 3) * 0.4f));
        s->setColor(Color3B(std::uint8_t(i * 20), std::uint8_t(255 - i * 9), std::uint8_t(i * 7)));
        s->setOpacity(std::uint8_t(255 - i * 13));
        s->setFlipX(i % 2 == 0);
        s->setFlipY(i % 3 == 0);
        if (i == 29) s->setIgnoreAnchorPointForPosition(true);
        if (i == 6) s->setVisible(false);
        else sprites.push_back(s);
    }
    // Changed after joining: the batch reads the new rectangle and flips.
    sprites[0]->setTextureRect(Rect(48, 16, 16, 16));
    sprites[1]->setFlipY(true);
    flipped->setFlipX(false);
    flipped->setFlipX(true);

    struct Case {
        const char* name;
        float holderDegrees, holderScale;
        std::uint8_t batchOpacity;
    };
    const Case cases[] = {
        {"upright parent", 0, 1, 255},
        {"upright, scaled and translucent", 0, 1.75f, 128},
        {"rotated parent", 21.5f, 0.8f, 255},
        {"rotated and translucent", -63, 1.3f, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->setRotation(c.holderDegrees);
        holder->setScale(c.holderScale);
        holder->setPosition(7.5f, -3.25f);
        batch->setOpacity(c.batchOpacity);
        const std::vector<Vertex>& got = draw();
        std::vector<Vertex> want;
        for (const Sprite* s : sprites) expectedQuad(s, batchToPixels(), c.batchOpacity, texture, want);
        expectSameVertices(got, want);
    }
}

TEST_F(BatchQuads, SpritesWithChildrenAndAfterTheirChildrenLeave) {
    Sprite* first = add(Rect(0, 0, 16, 16), 60, 60, 15);
    Sprite* parent = add(Rect(16, 0, 16, 16), 120, 90, -40);
    Sprite* last = add(Rect(32, 0, 16, 16), 200, 150, 200);
    Sprite* below = Sprite::createWithTexture(texture, Rect(0, 16, 8, 8));
    below->setPosition(3, 4);
    below->setRotation(70);
    parent->addChild(below, -1);
    // More quads than the batch reserved for its children: the leaves after it still get theirs.
    std::vector<Sprite*> above;
    for (int i = 0; i < 40; ++i) {
        Sprite* a = Sprite::createWithTexture(texture, Rect(8, 16, 8, 8));
        a->setPosition(-5.0f + float(i), 9);
        a->setRotation(float(i) * 7.0f);
        parent->addChild(a, 1);
        above.push_back(a);
    }

    {
        const std::vector<Vertex>& got = draw();
        std::vector<Vertex> want;
        const AffineTransform toPixels = batchToPixels();
        const AffineTransform parentToPixels = compose(toPixels, parent->nodeToParentTransform());
        expectedQuad(first, toPixels, 255, texture, want);
        expectedQuad(below, parentToPixels, 255, texture, want);
        expectedQuad(parent, toPixels, 255, texture, want);
        for (const Sprite* a : above) expectedQuad(a, parentToPixels, 255, texture, want);
        expectedQuad(last, toPixels, 255, texture, want);
        SCOPED_TRACE("with children");
        expectSameVertices(got, want);
    }
    parent->removeAllChildren();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(testing::Message() << "children gone, frame " << frame);
        const std::vector<Vertex>& got = draw();
        std::vector<Vertex> want;
        for (const Sprite* s : {first, parent, last}) expectedQuad(s, batchToPixels(), 255, texture, want);
        expectSameVertices(got, want);
    }
    // A child again after the batch took the sprite for a leaf.
    Sprite* again = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
    parent->addChild(again);
    const std::vector<Vertex>& got = draw();
    std::vector<Vertex> want;
    const AffineTransform toPixels = batchToPixels();
    expectedQuad(first, toPixels, 255, texture, want);
    expectedQuad(parent, toPixels, 255, texture, want);
    expectedQuad(again, compose(toPixels, parent->nodeToParentTransform()), 255, texture, want);
    expectedQuad(last, toPixels, 255, texture, want);
    SCOPED_TRACE("a child again");
    expectSameVertices(got, want);
}

TEST_F(BatchQuads, SpritesWithoutTheBatchsTextureAreDrawnWithIt) {
    // Runs of leaves around them: the test for a plain leaf must see the texture as well.
    Sprite* changed = nullptr;
    for (int i = 0; i < 30; ++i) {
        Sprite* s = add(Rect(float(i) * 2, 0, 8, 8), 10.0f + float(i) * 20, 50, float(i) * 30);
        if (i == 2) changed = s;
        if (i == 5) {
            Sprite* untextured = Sprite::create();
            untextured->setTextureRect(Rect(0, 0, 8, 8));
            untextured->setPosition(30, 90);
            batch->addChild(untextured);
        }
    }
    ImageData otherImage = gfxtest::solidImage(16, 16, 1, 2, 3);
    changed->setTexture(Texture2D::createWithImage(otherImage));  // logged; drawn with the batch's

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "another texture" : "the batch's texture again");
        std::vector<Vertex> want;
        for (Node* n : batch->getChildren()) expectedQuad(static_cast<Sprite*>(n), batchToPixels(), 255, texture, want);
        expectSameVertices(draw(), want);
        changed->setTexture(texture);
    }
    EXPECT_TRUE(testsupport::logContains("drawn with the batch's texture"));
}

}  // namespace
