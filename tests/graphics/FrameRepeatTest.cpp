// A frame that would draw exactly what the last one drew (a paused game under its popup) is
// presented again without drawing, but only while the backend's output still shows that frame;
// any change of geometry, a frame that drew into a render target, or an output that no longer
// holds the frame draws it anew.
#include <gtest/gtest.h>

#include <memory>

#include "GraphicsFixtures.h"
#include "TestEngine.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"

using namespace eng;

namespace {

// Counts what the renderer asks of it; says it holds its last frame when told to.
class CountingBackend : public NullBackend {
public:
    CountingBackend() : NullBackend(320, 180) {}
    void beginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) override {
        ++begun;
        NullBackend::beginFrame(r, g, b);
    }
    void drawGeometry(TextureId texture, BlendMode mode, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override {
        ++draws;
        NullBackend::drawGeometry(texture, mode, vertices, vertexCount, indices, indexCount);
    }
    bool holdsLastFrame() const override { return holds; }
    void repeatFrame() override { ++repeated; }
    bool holds = true;
    int begun = 0, draws = 0, repeated = 0;
};

}  // namespace

TEST(FrameRepeat, StillFramesArePresentedAgainWithoutDrawing) {
    testsupport::resetEngine(320, 180);
    CountingBackend backend;
    setBackend(&backend);
    {
        Node* root = Node::create();
        root->retain();
        Texture2D* texture = Texture2D::createWithImage(gfxtest::solidImage(8, 8, 200, 40, 40));
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(100, 60);
        root->addChild(sprite);
        root->addChild(LayerColor::create(Color4B(0, 0, 40, 90), 50, 50));

        gfxtest::drawFrame(root);
        EXPECT_EQ(backend.begun, 1);
        EXPECT_EQ(backend.draws, 2);

        gfxtest::drawFrame(root);  // the same picture
        EXPECT_EQ(backend.begun, 1);
        EXPECT_EQ(backend.draws, 2);
        EXPECT_EQ(backend.repeated, 1);
        EXPECT_EQ(Renderer::instance().drawCallsLastFrame(), 2) << "the frame still counts the calls it is made of";

        sprite->setPosition(100.5f, 60);  // moved by half a pixel
        gfxtest::drawFrame(root);
        EXPECT_EQ(backend.begun, 2);
        EXPECT_EQ(backend.draws, 4);

        backend.holds = false;  // the output lost the frame (resized, drawn over)
        gfxtest::drawFrame(root);
        EXPECT_EQ(backend.begun, 3);
        backend.holds = true;

        // A frame that also draws into a render target is drawn, and so is the next one: the
        // target's picture may have changed under the same geometry.
        RenderTexture* target = RenderTexture::create(16, 16);
        ASSERT_NE(target, nullptr);
        Renderer& r = Renderer::instance();
        r.setProjection(View::instance().designToFrameTransform());
        r.beginFrame();
        root->visit(AffineTransform::IDENTITY, 255);
        target->begin();
        target->end();
        r.endFrame();
        EXPECT_EQ(backend.begun, 4);
        gfxtest::drawFrame(root);
        EXPECT_EQ(backend.begun, 5);
        gfxtest::drawFrame(root);
        EXPECT_EQ(backend.begun, 5);
        EXPECT_EQ(backend.repeated, 2);
        root->release();
    }
    AutoreleasePool::instance().drain();
    setBackend(&testsupport::nullBackend());
}

TEST(FrameRepeat, SoftwareOutputHoldsItsLastFrameUntilTouched) {
    testsupport::resetEngine(160, 90);
    std::string error;
    std::unique_ptr<SdlBackend> sdl = gfxtest::headlessSdl(160, 90, error);
    ASSERT_TRUE(sdl) << error;
    setBackend(sdl.get());
    {
        Node* root = Node::create();
        root->retain();
        Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(gfxtest::solidImage(8, 8, 250, 250, 0)));
        sprite->setPosition(40, 40);
        root->addChild(sprite);

        gfxtest::drawFrame(root);
        EXPECT_TRUE(sdl->holdsLastFrame());
        ImageData first, again, moved;
        ASSERT_TRUE(sdl->readPixels(first));
        gfxtest::drawFrame(root);
        ASSERT_TRUE(sdl->readPixels(again));
        EXPECT_EQ(again.rgba, first.rgba) << "the repeated frame shows what the frame drew";

        sprite->setPosition(90, 40);
        gfxtest::drawFrame(root);
        ASSERT_TRUE(sdl->readPixels(moved));
        EXPECT_NE(moved.rgba, first.rgba);

        const TextureId target = sdl->createRenderTarget(8, 8);
        ASSERT_NE(target, 0u);
        EXPECT_FALSE(sdl->holdsLastFrame()) << "SDL drew elsewhere since";
        gfxtest::drawFrame(root);
        EXPECT_TRUE(sdl->holdsLastFrame());
        ASSERT_TRUE(sdl->setRenderTarget(target));
        ASSERT_TRUE(sdl->setRenderTarget(0));
        EXPECT_FALSE(sdl->holdsLastFrame());
        sdl->destroyTexture(target);
        root->release();
    }
    AutoreleasePool::instance().drain();
    setBackend(&testsupport::nullBackend());
}
