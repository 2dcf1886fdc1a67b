// Drawing walks: children below zero z draw under their parent, equal z in order of addition,
// hidden subtrees are skipped, opacity multiplies down the tree, and transitions draw both scenes.
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace enginetest;

namespace {

// Records drawing instead of doing it: each probe logs its name and the opacity it was handed, and
// keeps the world transform of its latest draw. The tests build a small tree, step frames so that
// the engine walks it, and read the order, the opacity and the position from those records. The
// log belongs to the test and has to outlive the last frame drawn.
class DrawProbe : public eng::Node {
public:
    static DrawProbe* create(std::vector<std::string>* log, std::string name) {
        auto* p = new DrawProbe();
        p->m_log = log;
        p->m_name = std::move(name);
        p->autorelease();
        return p;
    }
    // The opacity arrives already multiplied by that of the ancestors, so the log shows the
    // combined value and not the node's own.
    void draw(const eng::AffineTransform& world, std::uint8_t opacity) override {
        m_log->push_back(m_name + ":" + std::to_string(opacity));
        lastWorld = world;
    }
    eng::AffineTransform lastWorld;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

using VisitTest = EngineTest;

TEST_F(VisitTest, ZOrderVisibilityAndCascadingOpacity) {
    std::vector<std::string> log;
    DrawProbe* ship = DrawProbe::create(&log, "ship");
    ship->setOpacity(128);
    scene->addChild(ship);
    DrawProbe* flash = DrawProbe::create(&log, "flash");
    ship->addChild(flash, -2);
    DrawProbe* ring = DrawProbe::create(&log, "ring");
    ship->addChild(ring, -1);
    DrawProbe* popup = DrawProbe::create(&log, "popup");
    ship->addChild(popup);
    DrawProbe* later = DrawProbe::create(&log, "later");
    later->setOpacity(128);
    ship->addChild(later);
    DrawProbe* hidden = DrawProbe::create(&log, "hidden");
    hidden->setVisible(false);
    // The lowest z of all would put this node and its child at the front of the log if either were
    // drawn.
    ship->addChild(hidden, -5);
    hidden->addChild(DrawProbe::create(&log, "underHidden"));
    testsupport::stepFrames(1);
    // The ship's 128 passes unchanged to its fully opaque children, while the later probe's own
    // 128 gives 128 x 128 / 255, about 64. Popup and later share z 0, so the order of addition
    // decides.
    EXPECT_EQ(log, (std::vector<std::string>{"flash:128", "ring:128", "ship:128", "popup:128", "later:64"}));
}

TEST_F(VisitTest, SlideInDrawsTheIncomingSceneOffsetUntilItArrives) {
    std::vector<std::string> log;
    DrawProbe* oldContent = DrawProbe::create(&log, "old");
    scene->addChild(oldContent);
    eng::Scene* next = eng::Scene::create();
    DrawProbe* newContent = DrawProbe::create(&log, "new");
    next->addChild(newContent);
    eng::Director::instance().replaceScene(eng::TransitionSlideInR::create(0.25f, next));
    testsupport::stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old:255", "new:255"}));
    float shownAt = newContent->lastWorld.apply(eng::Vec2()).x;
    // The slide lasts 15 steps of 1/60 s. After the first, 1/15 of the way is done, which leaves
    // the new scene at 576 x 14/15 = 537.6.
    EXPECT_NEAR(shownAt, 576.0f * (1.0f - 1.0f / 15.0f), 0.01f);  // from the right edge
    testsupport::stepFrames(15);
    // Sixteen steps have passed, one more than the slide needs. Clearing here leaves only a frame
    // drawn after the arrival, where the old scene must be absent.
    log.clear();
    testsupport::stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"new:255"}));
    EXPECT_NEAR(newContent->lastWorld.apply(eng::Vec2()).x, 0.0f, 1e-4);
}

}  // namespace
