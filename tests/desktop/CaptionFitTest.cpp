// Every caption of the menus and popups fits its button or panel in every language, measured with
// the real fonts of the SDL renderer at the design sizes of common windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GGameMenuScene.h"
#include "GameApp.h"
#include "PopupGameOverLayer.h"
#include "PopupNewStartLayer.h"
#include "PopupPauseSceneLayer.h"
#include "PopupQuitLayer.h"
#include "PopupSelShipLayer.h"
#include "TestEngine.h"
#include "VQFrontendUi.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"

namespace {

// The box a label must fit: the button holding its centre, else the panel, else the window.
float boxWidthOf(eng::Node* screen, const eng::LabelTTF* label) {
    // A label's position is relative to its parent, so it is turned into world coordinates before
    // it is compared with any box.
    const eng::Vec2 world = label->getParent()->convertToWorldSpace(label->getPosition());
    float box = VQFrontendUi::winSize().width;
    // A panel found here is only the second choice: it replaces the window width but does not
    // return, since a button inside the panel is the narrower box and must win.
    for (eng::Node* child : screen->getChildren()) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
            // The panel: the one sprite scaled to part of the window.
            if (sprite->getZOrder() == 1 && sprite->getBoundingBox().containsPoint(world)) box = sprite->getBoundingBox().size.width;
        }
    }
    // Item boxes are in the coordinates of their menu, so the world point is converted into the
    // menu's space before the test. The first item that holds it ends the search.
    for (eng::Node* child : screen->getChildren()) {
        if (!dynamic_cast<eng::Menu*>(child)) continue;
        for (eng::Node* c : child->getChildren())
            if (auto* item = dynamic_cast<eng::MenuItem*>(c))
                if (item->getBoundingBox().containsPoint(child->convertToNodeSpace(world))) return item->getBoundingBox().size.width;
    }
    return box;
}

TEST(CaptionFit, EveryCaptionFitsItsBoxInEveryLanguage) {
    // The two frames have different shapes, 16:9 and 5:3, and each is turned into its own design
    // size below.
    const std::pair<int, int> frames[] = {{1280, 720}, {800, 480}};
    const eng::LanguageType languages[] = {eng::LanguageType::English, eng::LanguageType::French,
                                           eng::LanguageType::Spanish, eng::LanguageType::Russian,
                                           eng::LanguageType::Japanese, eng::LanguageType::Chinese};
    // These are functions and not finished nodes, because a screen must be built anew after the
    // engine, the renderer and the language are set.
    const std::vector<std::pair<const char*, std::function<eng::Node*()>>> screens = {
        {"pause popup", [] { return PopupPauseSceneLayer::create(); }},
        {"game-over popup", [] { return PopupGameOverLayer::create(); }},
        {"quit popup", [] { return PopupQuitLayer::create(); }},
        {"unlock popup", [] { return PopupSelShipLayer::create(); }},
        {"new-game popup", [] { return PopupNewStartLayer::create(108); }},
        {"menu", [] { return static_cast<eng::Node*>(GGameMenuScene::create()); }},
    };
    for (const auto& [fw, fh] : frames) {
        const eng::Size design = GameApp::designSizeForFrame(float(fw), float(fh));
        // The engine is reset to the design size before the renderer is installed and before any
        // screen reads the window size.
        testsupport::resetEngine(int(design.width), int(design.height));
        eng::SdlBackendOptions o;
        // The test reads text widths and node boxes but no pixels, so a tiny headless target
        // without audio is enough.
        o.width = 64;
        o.height = 64;
        o.headless = true;
        o.audio = false;
        std::string error;
        std::unique_ptr<eng::SdlBackend> sdl = eng::SdlBackend::create(o, error);
        // This has to stop the test, as the pointer is handed to the engine on the next line.
        ASSERT_TRUE(sdl) << error;
        eng::setBackend(sdl.get());
        for (eng::LanguageType language : languages) {
            GameApp app;
            // The language is set before the screens are made, so that their captions are created
            // in it.
            app.setCurrentLanguage(language);
            for (const auto& [name, make] : screens) {
                eng::Node* screen = make();
                if (!screen) continue;
                // The test holds its own reference while it measures, given back by the release
                // after the loop.
                screen->retain();
                for (eng::Node* child : screen->getChildren()) {
                    auto* label = dynamic_cast<eng::LabelTTF*>(child);
                    if (!label) continue;
                    SCOPED_TRACE(testing::Message() << fw << "x" << fh << " language " << int(language) << " " << name
                                                    << " \"" << label->getString() << "\"");
                    // The content size is the unscaled text, so the label's own scale has to be
                    // applied to get the width on screen.
                    const float width = label->getContentSize().width * label->getScaleX();
                    // An empty caption would pass the fit check below without proving anything, so
                    // a real width is required first.
                    EXPECT_GT(width, 0.0f);
                    EXPECT_LE(width, boxWidthOf(screen, label) + 0.5f);
                }
                screen->release();
            }
        }
        // The order matters. Draining the pool lets go of nodes waiting for release, then the
        // sprite frames and the textures go while the SDL renderer still exists. The null backend
        // takes over last, before sdl is destroyed at the end of this round, so the engine never
        // keeps a pointer to a dead renderer.
        eng::AutoreleasePool::instance().drain();
        eng::SpriteFrameCache::instance().removeAll();
        eng::TextureCache::instance().removeAllTextures();
        eng::setBackend(&testsupport::nullBackend());
    }
}

}  // namespace
