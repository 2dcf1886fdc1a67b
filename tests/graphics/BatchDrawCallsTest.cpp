// Draw-call merging on the null backend: a batch node is one submission whatever its sprites
// carry (sprite children, negative z, more sprites than its capacity); loose sprites merge while
// texture and blend stay the same.
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

// Builds small node trees, draws one frame of each on the null backend and compares the draw calls
// which that backend recorded. SetUp resets the engine and makes two textures and an empty root,
// so a test differs in what it hangs under root before calling draw(). Sprites are counted through
// the geometry of a call, four vertices and six indices for each quad.
class BatchDrawCalls : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(320, 240);
        texA = TextureCache::instance().addImage(gfxtest::solidImage(32, 32, 255, 0, 0), "texA");
        texB = TextureCache::instance().addImage(gfxtest::solidImage(16, 16, 0, 255, 0), "texB");
        root = Node::create();
    }
    // The 8 by 8 rectangle fits inside both textures, so one helper serves texA and texB.
    Sprite* sprite(Texture2D* t, float x = 10, float y = 10) {
        Sprite* s = Sprite::createWithTexture(t, Rect(0, 0, 8, 8));
        s->setPosition(x, y);
        return s;
    }
    // Hands out the backend's own list, not a copy, so read it before drawing the next frame.
    const std::vector<NullBackend::DrawCall>& draw() {
        gfxtest::drawFrame(root);
        return testsupport::nullBackend().drawCallsThisFrame();
    }
    Texture2D* texA = nullptr;
    Texture2D* texB = nullptr;
    Node* root = nullptr;
};

TEST_F(BatchDrawCalls, BatchIsOneCallWithNestedChildrenNegativeZAndGrowth) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texA, 29);
    ASSERT_NE(batch, nullptr);
    root->addChild(batch);
    // Ends at 48: 30 direct children plus three nested ones for each of i = 0, 5, 10, 15, 20 and
    // 25. The single call must then carry 192 vertices and 288 indices.
    int quads = 0;
    for (int i = 0; i < 30; ++i) {  // one more than the capacity
        Sprite* s = sprite(texA, float(i), 5);
        batch->addChild(s, (i % 3) - 1);  // z -1, 0, 1
        ++quads;
        if (i % 5 == 0) {
            Sprite* below = sprite(texA);
            s->addChild(below, -2);
            Sprite* above = sprite(texA);
            s->addChild(above, 2);
            above->addChild(sprite(texA), -1);  // nested a level deeper, under its parent
            quads += 3;
        }
    }
    Sprite* hidden = sprite(texA);
    hidden->addChild(sprite(texA));
    hidden->setVisible(false);  // skipped with its subtree
    // Not added to quads, since neither it nor its child may be drawn, but it is the 31st direct
    // child, which the capacity check below counts.
    batch->addChild(hidden);

    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, texA->getId());
    EXPECT_EQ(calls[0].vertexCount, quads * 4);
    EXPECT_EQ(calls[0].indexCount, quads * 6);
    EXPECT_GE(batch->getCapacity(), 31);
    EXPECT_EQ(Director::instance().getDrawCallsLastFrame(), 1);
}

TEST_F(BatchDrawCalls, BatchIsNeverMergedWithNeighbours) {
    // Loose sprites of the batch's own texture before and after it still draw apart from it.
    root->addChild(sprite(texA), 0);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texA);
    batch->addChild(sprite(texA));
    batch->addChild(sprite(texA));
    // The z values 0, 1 and 2 place the batch between the loose sprites. Merging by texture would
    // give one call of 16 vertices instead of 4, 8 and 4.
    root->addChild(batch, 1);
    root->addChild(sprite(texA), 2);
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].vertexCount, 4);
    EXPECT_EQ(calls[1].vertexCount, 8);
    EXPECT_EQ(calls[2].vertexCount, 4);
}

TEST_F(BatchDrawCalls, LooseSpritesMergeByTextureAndBlend) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, bool>> sprites;  // texture 'A'/'B', additive
        std::vector<int> quadsPerCall;
    };
    const Case cases[] = {
        {"same texture", {{'A', false}, {'A', false}, {'A', false}}, {3}},
        {"texture change", {{'A', false}, {'B', false}, {'A', false}}, {1, 1, 1}},
        {"blend change", {{'A', false}, {'A', true}, {'A', true}}, {1, 2}},
    };
    // A sprite joins the call just before it or starts a new one: A, B, A gives three calls,
    // because joining the two A sprites would change the drawing order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root is shared by the cases; sprites left from the previous one would be drawn again
        // and add to the counts.
        root->removeAllChildren();
        for (auto [tex, additive] : c.sprites) {
            Sprite* s = sprite(tex == 'A' ? texA : texB);
            if (additive) s->setBlendFunc(BlendFunc::ADDITIVE);
            root->addChild(s);
        }
        const auto& calls = draw();
        // Has to stop the test on a mismatch, because the loop below uses the call index on
        // quadsPerCall as well.
        ASSERT_EQ(calls.size(), c.quadsPerCall.size());
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].vertexCount, c.quadsPerCall[i] * 4);
    }
}

TEST_F(BatchDrawCalls, NonSpriteUnderABatchedSpriteDrawsApartAfterTheBatch) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texA);
    root->addChild(batch);
    Sprite* body = sprite(texA);
    batch->addChild(body);
    Node* holder = Node::create();
    holder->addChild(sprite(texB));
    // By its z of -1 the holder would come before the body, yet its sprite is expected in the
    // second call, after the whole batch.
    body->addChild(holder, -1);
    body->addChild(sprite(texA), 1);
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].texture, texA->getId());
    // Two quads, the body and its child at z 1; the sprite under the holder is not among them.
    EXPECT_EQ(calls[0].vertexCount, 8);
    EXPECT_EQ(calls[1].texture, texB->getId());
    EXPECT_TRUE(testsupport::logContains("drawn apart"));
}

TEST_F(BatchDrawCalls, BatchRefusesForeignChildren) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texA);
    // A batch is drawn in one call with one texture, so a sprite of another texture has no place
    // in it. Both refusals leave the batch empty and write a log line.
    batch->addChild(sprite(texB));
    batch->addChild(Node::create(), 0, 7);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_TRUE(testsupport::logContains("another texture"));
    EXPECT_TRUE(testsupport::logContains("not a sprite"));
}

TEST(BlendModes, GlPairsMapToTheBackendModes) {
    // In these pairs the second number decides the mode: 771 gives Normal after either first
    // number, and 1 and 772 both give Additive.
    EXPECT_EQ(blendModeFor(BlendFunc{770, 771}), BlendMode::Normal);
    EXPECT_EQ(blendModeFor(BlendFunc{1, 771}), BlendMode::Normal);
    EXPECT_EQ(blendModeFor(BlendFunc{770, 1}), BlendMode::Additive);
    EXPECT_EQ(blendModeFor(BlendFunc{770, 772}), BlendMode::Additive);
    EXPECT_EQ(blendModeFor(BlendFunc{1, 0}), BlendMode::None);
}

}  // namespace
