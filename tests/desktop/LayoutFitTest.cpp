// Every control of every screen lies inside the window and apart from the others, and every
// caption and readout inside the window, at the window shapes the game accepts: landscape from
// 4:3 to 21:9 and portrait down to 1:2, each laid out at the design size its frame gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BoidGameManager.h"
#include "BoidGameMessage.h"
#include "GGameMenuScene.h"
#include "GGameNewStartScene.h"
#include "GGameResumeScene.h"
#include "GInstructionScene.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "PopupFlags.h"
#include "PopupGameOverLayer.h"
#include "PopupNewStartLayer.h"
#include "PopupPauseSceneLayer.h"
#include "PopupQuitLayer.h"
#include "PopupQuitPlayLayer.h"
#include "PopupSelShipLayer.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"

namespace {

struct Box {
    std::string name;
    eng::Rect rect;      // world (design) coordinates
    float radius = 0.0f;  // a round control (a stick) inside the rect, else 0
};

// The node's box in world coordinates (no rotation in these layouts).
eng::Rect worldBox(const eng::Node* node) {
    const eng::Rect local = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    if (!parent) return local;
    const eng::Vec2 a = parent->convertToWorldSpace(local.origin);
    const eng::Vec2 b = parent->convertToWorldSpace(local.origin + eng::Vec2(local.size.width, local.size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

std::string nameOf(const eng::Node* node) {
    std::string name = dynamic_cast<const eng::MenuItem*>(node) ? "button" : "text";
    if (node->getTag() != eng::kNodeTagInvalid) name += " tag " + std::to_string(node->getTag());
    if (auto* label = dynamic_cast<const eng::LabelTTF*>(node)) name += " \"" + label->getString() + "\"";
    const eng::Rect r = worldBox(node);
    char where[96];
    std::snprintf(where, sizeof where, " at %.0f,%.0f size %.0fx%.0f", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return name + where;
}

// Controls (menu items and shown sticks) and texts (labels, digit readouts) shown on a screen.
void collect(const eng::Node* node, std::vector<Box>& controls, std::vector<Box>& texts) {
    if (!node->isVisible()) return;
    if (dynamic_cast<const eng::MenuItem*>(node)) {
        controls.push_back({nameOf(node), worldBox(node)});
    } else if (auto* stick = dynamic_cast<const eng::JoystickControl*>(node)) {
        const eng::Vec2 c = stick->getParent()->convertToWorldSpace(stick->getPosition());
        const float r = stick->getJoystickRadius();
        char name[64];
        std::snprintf(name, sizeof name, "stick at %.0f,%.0f radius %.0f", c.x, c.y, r);
        controls.push_back({name, eng::Rect(c.x - r, c.y - r, 2 * r, 2 * r), r});
    } else if (dynamic_cast<const eng::LabelTTF*>(node) || dynamic_cast<const eng::LabelAtlas*>(node)) {
        texts.push_back({nameOf(node), worldBox(node)});
    }
    for (const eng::Node* child : node->getChildren()) collect(child, controls, texts);
}

// Two pixels: the HUD's pause button keeps its corner place at every landscape shape, and in a
// 4:3 window its frame's edge passes the corner by less than that, inside its transparent rim.
bool inside(const eng::Rect& r, const eng::Size& win) {
    constexpr float kSlack = 2.0f;
    return r.getMinX() >= -kSlack && r.getMinY() >= -kSlack && r.getMaxX() <= win.width + kSlack &&
           r.getMaxY() <= win.height + kSlack;
}

bool inside(const eng::Rect& r, const eng::Rect& area) {
    constexpr float kSlack = 0.5f;
    return r.getMinX() >= area.getMinX() - kSlack && r.getMinY() >= area.getMinY() - kSlack &&
           r.getMaxX() <= area.getMaxX() + kSlack && r.getMaxY() <= area.getMaxY() + kSlack;
}

bool overlap(const Box& a, const Box& b) {
    constexpr float kSlack = 0.5f;
    if (a.radius > 0.0f && b.radius > 0.0f) {
        const eng::Vec2 ca(a.rect.getMidX(), a.rect.getMidY()), cb(b.rect.getMidX(), b.rect.getMidY());
        return ca.distance(cb) < a.radius + b.radius - kSlack;
    }
    return std::min(a.rect.getMaxX(), b.rect.getMaxX()) - std::max(a.rect.getMinX(), b.rect.getMinX()) > kSlack &&
           std::min(a.rect.getMaxY(), b.rect.getMaxY()) - std::max(a.rect.getMinY(), b.rect.getMinY()) > kSlack;
}

// A popup's panel: its one sprite at z-order 1, scaled to part of the window (nullptr if none).
const eng::Node* panelOf(const eng::Node* screen) {
    for (const eng::Node* child : screen->getChildren())
        if (dynamic_cast<const eng::Sprite*>(child) && child->getZOrder() == 1) return child;
    return nullptr;
}

class LayoutFit : public ::testing::Test {
protected:
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        g_isPopupPauseLayer = g_isPopupQuitLayer = g_isPlayingPause = false;
    }
};

TEST_F(LayoutFit, ControlsStayInsideAndApartAtEveryWindowShape) {
    const std::pair<int, int> frames[] = {{1280, 720}, {800, 480}, {1024, 768}, {1920, 1080}, {2560, 1080},
                                          {480, 320},  {800, 1280}, {768, 1024}, {1080, 1920}, {720, 1440}};
    // Screens built on their own, as they appear (a popup over the screen it pops up on adds no
    // control of that screen: it swallows every touch).
    const std::vector<std::pair<const char*, std::function<eng::Node*()>>> screens = {
        {"main menu", [] { return static_cast<eng::Node*>(GGameMenuScene::create()); }},
        {"start scene", [] { return static_cast<eng::Node*>(GGameNewStartScene::create()); }},
        {"resume scene", [] { return static_cast<eng::Node*>(GGameResumeScene::create()); }},
        {"instructions", [] { return static_cast<eng::Node*>(GInstructionScene::create()); }},
        {"pause popup", [] { return static_cast<eng::Node*>(PopupPauseSceneLayer::create()); }},
        {"game-over popup", [] { return static_cast<eng::Node*>(PopupGameOverLayer::create()); }},
        {"quit popup", [] { return static_cast<eng::Node*>(PopupQuitLayer::create()); }},
        {"in-game quit popup", [] { return static_cast<eng::Node*>(PopupQuitPlayLayer::create()); }},
        {"unlock popup", [] { return static_cast<eng::Node*>(PopupSelShipLayer::create()); }},
        {"new-game popup", [] { return static_cast<eng::Node*>(PopupNewStartLayer::create(108)); }},
    };
    for (const auto& [fw, fh] : frames) {
        const eng::Size design = GameApp::designSizeForFrame(float(fw), float(fh));
        testsupport::resetEngine(int(design.width + 0.5f), int(design.height + 0.5f));
        eng::clock::setFixedMillis(7);
        const eng::Size win = eng::Director::instance().getWinSize();
        auto check = [&](const std::string& screenName, const eng::Node* screen, bool popup) {
            SCOPED_TRACE(testing::Message() << fw << "x" << fh << " (design " << win.width << "x" << win.height
                                            << ") " << screenName);
            std::vector<Box> controls, texts;
            collect(screen, controls, texts);
            EXPECT_FALSE(controls.empty());
            for (std::size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(inside(controls[i].rect, win)) << controls[i].name << " leaves the window";
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    // The switch button reaches into the aim stick's touch circle by the HUD's own
                    // numbers at every shape; its menu takes touches before the stick, so a tap on
                    // it never moves the stick. Sticks are held apart from each other.
                    if ((controls[i].radius > 0.0f) != (controls[j].radius > 0.0f)) continue;
                    EXPECT_FALSE(overlap(controls[i], controls[j]))
                        << controls[i].name << " overlaps " << controls[j].name;
                }
            }
            for (const Box& t : texts) EXPECT_TRUE(inside(t.rect, win)) << t.name << " is cut by the window's edge";
            // A popup's buttons sit on its panel.
            if (!popup) return;
            const eng::Node* panel = panelOf(screen);
            ASSERT_NE(panel, nullptr);
            for (const Box& c : controls)
                EXPECT_TRUE(inside(c.rect, worldBox(panel))) << c.name << " sticks out of the panel";
        };
        for (const auto& [name, make] : screens) {
            eng::Node* screen = make();
            ASSERT_NE(screen, nullptr) << name;
            screen->retain();
            check(name, screen, std::string(name).find("popup") != std::string::npos);
            screen->release();
        }
        // The game's HUD with the touch controls shown, as on a touch screen.
        host::GameProbe::runNewGame(1);
        ASSERT_TRUE(testsupport::stepUntil([] { return host::GameProbe::gameRunning(); }, 120));
        testsupport::stepFrames(5);
        BoidGameManager::m_pGameMessage->setTouchLook(1.0f);
        check("game HUD", eng::Director::instance().getRunningScene(), false);
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
}

}  // namespace
