/*
 * Draws with a marker on a board and checks the line objects that result: their width, points,
 * grouping and lifetime. Drawing builds the board, the marker and a hand; tests grab the marker
 * with Hold, place its tip with TipAt, which also steps the scene, and collect the strokes with
 * Lines. Drawing depends on the marker being held and on the tip's height, since the tip's short
 * ray must reach the board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "support/CaseNames.h"
#include "weapons/Marker.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A board whose top is at y = 0 and a marker held in the right hand, its tip pointing down. The
// marker stays where the test puts it (its grabbable does not follow the hand).
struct Drawing {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 0.3f, 0));
    Marker* markerPtr = nullptr;
    engine::GameObject* markerObject = nullptr;

    explicit Drawing(bool withTip = true) {
        // A slab 0.1 thick centred on y -0.05 has its top at exactly 0, so the height given to
        // TipAt is the distance from tip to surface.
        MakeWall(scene.world, "Board", Vector3(0, -0.05f, 0), Vector3(4, 0.1f, 4));
        scene.world.Build([&] {
            markerObject = &scene.world.CreateGameObject("Marker");
            markerObject->transform().SetPosition(Vector3(0, 0.3f, 0));
            markerObject->AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
            markerPtr = &markerObject->AddComponent<Marker>();
            markerPtr->DrawingLayers = 1 << 0;
            // Leaves RaycastStart unset for the test of the missing tip.
            if (!withTip) return;
            engine::GameObject& tip = scene.world.CreateGameObject("Tip", &markerObject->transform());
            tip.transform().SetLocalEulerAngles(Vector3(180, 0, 0));  // up points down
            markerPtr->RaycastStart = &tip.transform();
        });
        scene.Step();
    }

    Marker& marker() { return *markerPtr; }
    void Hold() { scene.Hold(hand, *markerObject->GetComponent<Grabbable>()); }
    // Puts the tip `height` above the board at (x, z) for the next physics step.
    void TipAt(float x, float z, float height) {
        markerObject->transform().SetPosition(Vector3(x, height, z));
        scene.Step();
    }
    // Tests index the result as oldest first, with [1] as the newer line, so they rely on the
    // search returning lines in the order they were created.
    std::vector<engine::LineRenderer*> Lines() {
        std::vector<engine::LineRenderer*> out;
        for (auto* line : scene.world.FindObjectsOfType<engine::LineRenderer>())
            if (line->name() == "DrawLine") out.push_back(line);
        return out;
    }
};

struct WidthCase {
    std::string name;
    float height;  // of the tip above the board
    friend void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }
};

class MarkerWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(MarkerWidth, IsTheFullWidthAtTheTipAndTendsToNothingAtTheEndOfItsRay) {
    const WidthCase& c = GetParam();
    Drawing d;
    d.Hold();
    d.TipAt(0.5f, 0.5f, c.height);

    auto lines = d.Lines();
    ASSERT_EQ(lines.size(), 1u);
    engine::LineRenderer& line = *lines[0];
    // The ray is 0.01 long and the full width 0.02, with a linear fall between them. Half way, at
    // 0.005, the width is 0.5 * 0.02 = 0.01; at 0.0099 it is down to 0.0002.
    float width = (1.0f - c.height / 0.01f) * 0.02f;
    EXPECT_NEAR(line.startWidth, width, 1e-4f);
    EXPECT_NEAR(line.endWidth, width, 1e-4f);
    ASSERT_EQ(line.widthCurve.length(), 1);
    EXPECT_NEAR(line.widthCurve.keys()[0].value, width, 1e-4f);
    EXPECT_EQ(line.startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(line.numCapVertices, 5);
    EXPECT_EQ(line.alignment, engine::LineAlignment::TransformZ);
    EXPECT_TRUE(line.useWorldSpace);
    ASSERT_EQ(line.positionCount(), 2) << "the first touch starts a line of its own point";
    // Lifted 0.0005 off the board, so that the line does not lie in the same plane as the surface.
    Vector3 point(0.5f, 0.0005f, 0.5f);  // just in front of the surface
    ExpectNear(line.GetPosition(0), point, 1e-4f);
    ExpectNear(line.GetPosition(1), point, 1e-4f);
    engine::Transform& placed = line.transform();
    EXPECT_EQ(placed.parent()->name(), "MarkerLineHolder");
    ExpectNear(placed.position(), point, 1e-4f);
    SCOPED_TRACE("its back faces out of the surface");
    ExpectNear(placed.forward(), Vector3(0, -1, 0), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Heights, MarkerWidth,
                         ::testing::Values(WidthCase{"tip touching", 0.0f}, WidthCase{"half way", 0.005f},
                                           WidthCase{"near the end of the ray", 0.0099f}),
                         testsupport::CaseName());

TEST(MarkerLine, APointNeedsTheMinimumSpacingAndLiftingTheTipBeginsANewLine) {
    Drawing d;
    d.Hold();
    d.TipAt(0, 0, 0.005f);
    d.TipAt(0.015f, 0, 0.005f);
    ASSERT_EQ(d.Lines().size(), 1u);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 2) << "1.5 cm is within MinDrawDistance";
    // Spacing is measured from the last point kept, at x = 0, so 0.025 is far enough. Measured
    // from the refused touch at 0.015 it would be 0.01 away and refused again.
    d.TipAt(0.025f, 0, 0.005f);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 3);
    ExpectNear(d.Lines()[0]->GetPosition(2), Vector3(0.025f, 0.0005f, 0), 1e-4f);

    // At 0.05 the board is beyond the 0.01 ray, so the stroke ends here and the next touch opens a
    // line of its own.
    d.TipAt(0.1f, 0, 0.05f);  // lifted
    d.TipAt(0.1f, 0, 0.005f);
    ASSERT_EQ(d.Lines().size(), 2u);
    EXPECT_EQ(d.Lines()[1]->positionCount(), 2);
    EXPECT_EQ(d.Lines()[0]->transform().parent(), d.Lines()[1]->transform().parent()) << "one holder";
}

TEST(MarkerLine, PressingHarderByMoreThanTheToleranceStartsANewLineAndALineKeepsItsFirstWidth) {
    Drawing d;
    d.Hold();
    d.TipAt(0, 0, 0.005f);       // width 0.01
    d.TipAt(0.03f, 0, 0.0048f);  // 0.0104: within the tolerance
    ASSERT_EQ(d.Lines().size(), 1u);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 3);
    EXPECT_NEAR(d.Lines()[0]->startWidth, 0.01f, 1e-5f);
    EXPECT_EQ(d.Lines()[0]->widthMultiplier, 1.0f);
    // The width differs from the line's 0.01 by 0.0018, against 0.0004 for the touch before. A
    // line has a single width, so a larger change needs a new line.
    d.TipAt(0.06f, 0, 0.0041f);  // 0.0118: a change beyond the tolerance
    auto lines = d.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1]->startWidth, 0.0118f, 1e-5f);
    SCOPED_TRACE("it goes on from the last point");
    // Starting at the old line's last point leaves no gap between the two widths.
    ExpectNear(lines[1]->GetPosition(0), Vector3(0.03f, 0.0005f, 0), 1e-4f);
}

TEST(MarkerLine, TheNinetyNinthReuseOfALineStartsANewOne) {
    Drawing d;
    d.Hold();
    d.TipAt(0, 0, 0.005f);
    // The first touch gives 2 points and 98 more make 100. Touches lie 0.03 apart, above the
    // minimum spacing, and run from x = -1.47 to 1.44, within the board's half width of 2.
    for (int i = 1; i <= 98; ++i)
        d.TipAt(0.03f * static_cast<float>(i) - 1.5f, 0, 0.005f);
    // The first touch was at x = 0; the walk then starts at the board's left.
    ASSERT_EQ(d.Lines().size(), 1u);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 100);
    // The 99th further touch goes to a new line; the old one stays at 100 points.
    d.TipAt(0.03f * 99.0f - 1.5f, 0, 0.005f);
    ASSERT_EQ(d.Lines().size(), 2u);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 100);
    EXPECT_EQ(d.Lines()[1]->positionCount(), 2);
}

TEST(MarkerLine, DrawsOnlyWhileHeldWithItsMaterialAndLinesStay) {
    Drawing d;
    auto material = std::make_shared<engine::Material>();
    d.marker().DrawMaterial = material;
    d.TipAt(0, 0, 0.005f);
    EXPECT_TRUE(d.Lines().empty()) << "not held";
    d.Hold();
    d.TipAt(0, 0, 0.005f);
    ASSERT_EQ(d.Lines().size(), 1u);
    EXPECT_EQ(d.Lines()[0]->sharedMaterial(), material);

    // The next two touches happen with the marker released and must add nothing, so the line still
    // has its 2 points when the marker is grabbed again.
    d.scene.Open(ControllerHand::Right);
    d.TipAt(0.5f, 0, 0.005f);
    d.TipAt(0.5f, 0.5f, 0.005f);
    ASSERT_EQ(d.Lines().size(), 1u);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 2);
    d.scene.StepSeconds(2.0f);
    EXPECT_EQ(d.Lines().size(), 1u);

    d.Hold();
    d.TipAt(0.5f, 0.5f, 0.005f);
    EXPECT_EQ(d.Lines()[0]->positionCount(), 3) << "the tip never lost the surface: the line goes on";
}

TEST(MarkerLine, WithoutATipOneErrorNamesTheMarkerAndNothingIsDrawn) {
    Drawing d(false);
    d.Hold();
    d.TipAt(0, 0, 0.005f);
    // Ten more steps with the tip still missing show that the error is logged once and not on each
    // frame.
    d.scene.Step(10);
    EXPECT_TRUE(d.Lines().empty());
    EXPECT_EQ(d.scene.world.log().Count("Marker on \"Marker\" has no RaycastStart"), 1);
}

}  // namespace
}  // namespace Torvik
