// Geometry and node transforms: the zero-vector normalise, closed rectangles, bounding boxes of
// scaled, anchored and rotated nodes, child coordinates, z order, and layers ignoring anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFixture.h"

using namespace enginetest;

namespace {

// Checks vector, rectangle, matrix, node and view maths against results worked out by hand. The
// plain TEST cases work on values or on the shared View, while the NodeGeometryTest cases start
// from a reset engine with an empty running scene. Node results follow one chain: size, anchor,
// scale, rotation and position give a node its own transform, and the transforms of its parents
// are applied after it. Where rounding may creep in, components are compared within this absolute
// tolerance.
constexpr float kTol = 1e-4f;

TEST(GeometryTest, NormaliseOfZeroIsPlusXAndRectanglesAreClosed) {
    // A zero vector has no direction, so callers get a unit vector along +x instead of the result
    // of a division by zero.
    EXPECT_EQ(eng::Vec2().getNormalized(), eng::Vec2(1, 0));
    eng::Vec2 n = eng::Vec2(3, -4).getNormalized();
    EXPECT_NEAR(n.x, 0.6f, kTol);
    EXPECT_NEAR(n.y, -0.8f, kTol);

    eng::Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.intersectsRect(eng::Rect(10, 10, 5, 5)));  // corners touch
    // The x ranges meet only at 10 while the y ranges overlap from 2 to 7; a shared edge is
    // enough.
    EXPECT_TRUE(a.intersectsRect(eng::Rect(10, 2, 5, 5)));   // edges touch
    EXPECT_FALSE(a.intersectsRect(eng::Rect(10.01f, 2, 5, 5)));
    EXPECT_TRUE(a.containsPoint(eng::Vec2(10, 0)));
    EXPECT_FALSE(a.containsPoint(eng::Vec2(10.01f, 0)));
}

TEST(GeometryTest, TransformsComposeChildFirstAndInvert) {
    eng::AffineTransform scale{2, 0, 0, 2, 0, 0};
    // Order matters: (1, 1) scaled is (2, 2) and shifted is (7, 2), while shifting first would
    // give (6, 1) and then (12, 2).
    eng::AffineTransform shift{1, 0, 0, 1, 5, 0};
    // Scale first, then shift.
    EXPECT_EQ(scale.concat(shift).apply(eng::Vec2(1, 1)), eng::Vec2(7, 2));
    eng::AffineTransform t = scale.concat(shift);
    // Out and back: (3, -2) goes to (6, -4), then (11, -4), and the inverse must undo the shift
    // before the scale.
    eng::Vec2 back = t.inverse().apply(t.apply(eng::Vec2(3, -2)));
    EXPECT_NEAR(back.x, 3, kTol);
    EXPECT_NEAR(back.y, -2, kTol);
}

using NodeGeometryTest = EngineTest;

TEST_F(NodeGeometryTest, BoundingBoxOfScaledAnchoredRotatedNodes) {
    eng::Node* n = eng::Node::create();
    n->setContentSize(eng::Size(20, 10));
    n->setPosition(100, 50);
    EXPECT_EQ(n->getBoundingBox(), eng::Rect(100, 50, 20, 10));  // default anchor (0, 0)

    n->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // With the anchor in the middle, the position names the centre: the box is 20 * 2 by 10 * 3,
    // so its lower left is (100 - 20, 50 - 15).
    n->setScale(2.0f, 3.0f);
    eng::Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.origin.x, 80, kTol);
    EXPECT_NEAR(b.origin.y, 35, kTol);
    EXPECT_NEAR(b.size.width, 40, kTol);
    EXPECT_NEAR(b.size.height, 30, kTol);

    // Rotated 90 degrees clockwise: the long side stands up; "up" turns to +x.
    n->setScale(1.0f);
    n->setRotation(90);
    b = n->getBoundingBox();
    EXPECT_NEAR(b.size.width, 10, kTol);
    EXPECT_NEAR(b.size.height, 20, kTol);
    // The point lies 5 above the anchor (10, 5); the clockwise quarter turn makes that 5 to the
    // right, hence (105, 50).
    eng::Vec2 top = n->convertToWorldSpace(eng::Vec2(10, 10));  // top-centre of the content
    EXPECT_NEAR(top.x, 105, kTol);
    EXPECT_NEAR(top.y, 50, kTol);

    // A beam anchored at its right end stretches away from the anchor.
    eng::Node* beam = eng::Node::create();
    beam->setContentSize(eng::Size(100, 4));
    beam->setAnchorPoint(eng::Vec2(1, 0.5f));
    beam->setPosition(300, 0);
    // Only the width grows, to 150, and the anchored right end stays at 300, so the left end moves
    // to 150.
    beam->setScaleX(1.5f);
    b = beam->getBoundingBox();
    EXPECT_NEAR(b.getMaxX(), 300, kTol);
    EXPECT_NEAR(b.getMinX(), 150, kTol);
}

TEST_F(NodeGeometryTest, ChildCoordinatesStartAtTheParentsLowerLeftAndInheritTransforms) {
    eng::Node* ship = eng::Node::create();
    ship->setContentSize(eng::Size(96, 96));
    ship->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    ship->setPosition(200, 200);
    scene->addChild(ship);
    eng::Node* flash = eng::Node::create();
    flash->setPosition(48, 42);  // (w / 2, h / 2 - 6) in the ship's own coordinates
    ship->addChild(flash);
    // The ship's lower left is at 200 - 48 = 152 on both axes, so the flash lands on (152 + 48,
    // 152 + 42).
    eng::Vec2 w = flash->convertToWorldSpace(eng::Vec2());
    EXPECT_NEAR(w.x, 200, kTol);
    EXPECT_NEAR(w.y, 194, kTol);
    // The flash sits 6 below the ship's centre. The half turn puts it above and the scale doubles
    // the distance: 200 + 12 = 212.
    ship->setRotation(180);
    ship->setScale(2);
    w = flash->convertToWorldSpace(eng::Vec2());
    EXPECT_NEAR(w.x, 200, kTol);
    EXPECT_NEAR(w.y, 212, kTol);
}

TEST_F(NodeGeometryTest, ZOrderThenOrderOfAdditionAndDefaultTags) {
    eng::Node* parent = eng::Node::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* c = eng::Node::create();
    eng::Node* d = eng::Node::create();
    parent->addChild(a, 1, 7);
    parent->addChild(b, -2);
    parent->addChild(c);  // z 0, added without a tag
    parent->addChild(d, 1, 7);
    // Children are kept sorted by z: -2, 0, 1, 1. The tie between a and d keeps the order in which
    // they were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<eng::Node*>{b, c, a, d}));
    EXPECT_EQ(c->getTag(), eng::kNodeTagInvalid);
    EXPECT_EQ(parent->getChildByTag(7), a);  // first match in drawing order
    // At z 2 a passes d, which stays at 1, and so becomes the last child.
    parent->reorderChild(a, 2);
    EXPECT_EQ(parent->getChildren().back(), a);
}

// Children come and go by the hundred between walks (removals leave holes closed later, tags
// are indexed): after any run of additions, removals (the last child's too), re-orders and tag
// changes, the children, their count and every tag look-up match a plain list sorted by z, then
// order of addition.
TEST_F(NodeGeometryTest, ChildrenAndTagLookUpsFollowAPlainListThroughRemovalsAndReorders) {
    struct Model {
        eng::Node* node;
        int z;
        unsigned arrival;
    };
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    std::vector<Model> model;
    unsigned arrival = 0, seed = 5;
    auto random = [&seed](unsigned n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto check = [&](int step) {
        std::vector<Model> sorted = model;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Model& l, const Model& r) { return l.z != r.z ? l.z < r.z : l.arrival < r.arrival; });
        ASSERT_EQ(parent->getChildrenCount(), sorted.size()) << step;
        for (int tag = -1; tag < 40; ++tag) {
            eng::Node* first = nullptr;
            for (const Model& m : sorted)
                if (m.node->getTag() == tag) {
                    first = m.node;
                    break;
                }
            ASSERT_EQ(parent->getChildByTag(tag), first) << "step " << step << " tag " << tag;
        }
        std::vector<eng::Node*> want;
        for (const Model& m : sorted) want.push_back(m.node);
        ASSERT_EQ(parent->getChildren(), want) << step;
    };
    for (int step = 0; step < 400; ++step) {
        const unsigned op = random(10);
        if (op < 5 || model.empty()) {
            eng::Node* n = eng::Node::create();
            const int z = int(random(3));
            parent->addChild(n, z, int(random(40)));  // tags shared now and then
            model.push_back({n, z, ++arrival});
        } else if (op < 8) {
            // Any child, the last added, or the last in drawing order.
            std::size_t i = op == 5 ? random(unsigned(model.size())) : model.size() - 1;
            if (op == 7)
                for (std::size_t j = 0; j < model.size(); ++j)
                    if (model[j].z > model[i].z || (model[j].z == model[i].z && model[j].arrival > model[i].arrival))
                        i = j;
            parent->removeChild(model[i].node, true);
            model.erase(model.begin() + long(i));
        } else if (op == 8) {
            Model& m = model[random(unsigned(model.size()))];
            m.z = int(random(3));
            m.arrival = ++arrival;
            parent->reorderChild(m.node, m.z);
        } else {
            model[random(unsigned(model.size()))].node->setTag(int(random(40)) - 1);
        }
        // Looked at now and then (look-ups and walks close holes): holes pile up in between.
        if (step % 6 == 5) check(step);
    }
}

TEST_F(NodeGeometryTest, LayersAndScenesArePlacedByTheirLowerLeftWhateverTheAnchor) {
    eng::Layer* layer = eng::Layer::create();
    EXPECT_EQ(layer->getContentSize(), eng::Size(576, 324));
    layer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // If the anchor counted here, the origin would be (30 - 288, 40 - 162) instead of the position
    // itself.
    layer->setPosition(30, 40);
    EXPECT_EQ(layer->getBoundingBox().origin, eng::Vec2(30, 40));
    eng::Node* child = eng::Node::create();
    layer->addChild(child);
    eng::Vec2 w = child->convertToWorldSpace(eng::Vec2());
    EXPECT_NEAR(w.x, 30, kTol);
    EXPECT_NEAR(w.y, 40, kTol);
    EXPECT_EQ(scene->getContentSize(), eng::Size(576, 324));
}

TEST(ViewTest, NoBorderCoversTheFrameAndMapsDesignToPixels) {
    eng::View& v = eng::View::instance();
    v.setFrameSize(1280, 720);
    v.setDesignResolutionSize(576, 324, eng::ResolutionPolicy::NoBorder);
    // Both axes scale by the same 2.22 (1280 / 576 and 720 / 324), so nothing is cropped and the
    // visible size stays the whole design size.
    EXPECT_NEAR(v.getScaleX(), 1280.0f / 576.0f, kTol);
    // Design y grows upwards and frame y downwards, so the design's top left corner is pixel (0,
    // 0).
    eng::Vec2 topLeft = v.designToFrameTransform().apply(eng::Vec2(0, 324));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    eng::Vec2 design = v.frameToDesign(eng::Vec2(640, 360));
    EXPECT_NEAR(design.x, 288, 1e-3);
    EXPECT_NEAR(design.y, 162, 1e-3);
    EXPECT_EQ(v.getVisibleSize(), eng::Size(576, 324));
    // The view is shared and this test has no fixture to tidy up after it. The checks above are
    // EXPECTs, which do not return on failure, so this line is still reached.
    testsupport::resetEngine();
}

}  // namespace
