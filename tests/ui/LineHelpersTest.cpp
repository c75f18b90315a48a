/*
 * Checks four small display helpers by placing objects, stepping the world and reading back
 * transforms, line points or text. The tooltip scene serves both the tooltip and the line tests,
 * because its line object is connected through the tooltip. The beam and frame rate scenes hold
 * one component under test. Many tests change the scene after a first step, to see how a helper
 * reacts to a moved, missing or late object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "ui/FPSText.h"
#include "ui/LineToTransform.h"
#include "ui/ScaleBetweenPoints.h"
#include "ui/Tooltip.h"

namespace Torvik {
namespace {
using engine::GameObject;
using engine::Vector3;

// A power of two, so frame times add up without rounding error.
constexpr float kFrame = 1.0f / 64.0f;

// A cube with a tooltip (a label and a line back to the cube) and a head camera 3 m away.
struct TooltipScene {
    engine::World world;
    // Null until the Build callback has made the objects; `head` stays null when the scene is made
    // without one.
    GameObject* cube = nullptr;
    GameObject* head = nullptr;
    Tooltip* tooltip = nullptr;
    GameObject* label = nullptr;
    LineToTransform* line = nullptr;

    explicit TooltipScene(bool withHead = true) {
        // Creating everything inside Build lets DrawLineTo be set before the components wake, as
        // in a loaded scene.
        world.Build([&] {
            if (withHead) head = &MakeHead();
            cube = &world.CreateGameObject("Cube");
            cube->transform().SetPosition(Vector3(0.0f, 1.0f, 3.0f));
            GameObject& tip = world.CreateGameObject("Tooltip");
            label = &world.CreateGameObject("Label", &tip.transform());
            label->AddComponent<engine::Text>().text = "A cube";
            GameObject& lineObject = world.CreateGameObject("Line", &tip.transform());
            lineObject.AddComponent<engine::LineRenderer>();
            line = &lineObject.AddComponent<LineToTransform>();
            tooltip = &tip.AddComponent<Tooltip>();
            tooltip->DrawLineTo = &cube->transform();
        });
    }
    // Nothing hands this object to the tooltip, so the tag and the camera are there for it to be
    // found by. It can also be called after the scene is running.
    GameObject& MakeHead() {
        GameObject& h = world.CreateGameObject("Head");
        h.SetTag("MainCamera");
        h.AddComponent<engine::Camera>();
        h.transform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));
        return h;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
};

TEST(TooltipTest, TheTipFollowsItsTargetAtItsOffsetAndFacesTheHead) {
    TooltipScene s;
    s.Step(2);
    engine::Transform& tip = s.tooltip->transform();
    EXPECT_EQ(tip.parent(), &s.cube->transform());
    // The cube is at (0, 1, 3), so this position means an offset of 1.5 m sideways and 0.2 m up.
    EXPECT_NEAR(engine::Distance(tip.position(), Vector3(1.5f, 1.2f, 3.0f)), 0.0f, 1e-4f);
    const Vector3 toHead = engine::Normalized(s.head->transform().position() - tip.position());
    // The dot product of two unit vectors is 1 when they agree; a tolerance of 1e-3 allows about
    // 2.6 degrees.
    EXPECT_NEAR(engine::Dot(tip.forward(), toHead), 1.0f, 1e-3f);
    EXPECT_TRUE(s.label->activeSelf());
    EXPECT_EQ(s.line->ConnectTo.get(), &s.cube->transform());
}

TEST(TooltipTest, TheHeightOffsetStaysVerticalWhenTheTargetTilts) {
    TooltipScene s;
    // A quarter turn about z sends the cube's x axis to world up and its y axis to world -x, which
    // tells the two kinds of height offset apart.
    s.cube->transform().SetRotation(engine::Euler(0.0f, 0.0f, 90.0f));
    s.Step(2);
    const Vector3 p = s.tooltip->transform().position();
    // 1.5 m along the cube's tilted x (now world up), then 0.2 m up in the world.
    EXPECT_NEAR(p.y, 1.0f + 1.5f + 0.2f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    // The height now follows the cube's own y axis, so the 0.2 m shows up as x = -0.2 instead of
    // extra height.
    s.tooltip->UseWorldYAxis = false;
    s.Step();
    EXPECT_NEAR(s.tooltip->transform().position().x, -0.2f, 1e-4f);
}

TEST(TooltipTest, BeyondTheViewingDistanceTheLabelHidesButTheTipKeepsFollowing) {
    TooltipScene s;
    s.Step();
    // About 20 m from the head, against some 3.4 m for the tip's first place. Coming back must
    // show the label again, so hiding isn't final.
    s.cube->transform().SetPosition(Vector3(0.0f, 1.0f, 20.0f));
    s.Step();
    EXPECT_FALSE(s.label->activeSelf());
    EXPECT_NEAR(s.tooltip->transform().position().z, 20.0f, 1e-4f);
    s.cube->transform().SetPosition(Vector3(0.0f, 1.0f, 3.0f));
    s.Step();
    EXPECT_TRUE(s.label->activeSelf());
}

TEST(TooltipTest, WithoutAHeadTheTipWaitsAndTakesOneThatAppears) {
    TooltipScene s(false);
    s.Step(3);
    // Having no parent shows that the tip hasn't attached itself to the cube yet.
    EXPECT_EQ(s.tooltip->transform().parent(), nullptr);
    s.MakeHead();
    s.Step();
    EXPECT_EQ(s.tooltip->transform().parent(), &s.cube->transform());
}

TEST(LineToTransformTest, TheLineRunsInLocalSpaceFromTheObjectToItsTarget) {
    TooltipScene s;
    s.Step(2);
    auto* renderer = s.line->GetComponent<engine::LineRenderer>();
    EXPECT_FALSE(renderer->useWorldSpace);
    ASSERT_EQ(renderer->positionCount(), 2);
    EXPECT_EQ(renderer->GetPosition(0), Vector3(0.0f));
    // The point is stored relative to the line object, so it is converted to world space before it
    // is compared with the cube.
    EXPECT_NEAR(engine::Distance(renderer->WorldPosition(1), s.cube->transform().position()), 0.0f, 1e-4f);
    // Losing the target must leave the line's two points in place rather than clear them; moving
    // the cube as well makes sure the step has a changed scene to deal with.
    s.line->ConnectTo = nullptr;
    s.cube->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    s.Step();
    EXPECT_EQ(renderer->positionCount(), 2);
}

// A beam between two posts.
struct BeamScene {
    engine::World world;
    GameObject& begin = world.CreateGameObject("PostA");
    GameObject& end = world.CreateGameObject("PostB");
    GameObject& beam = world.CreateGameObject("Beam");
    ScaleBetweenPoints& stretch = beam.AddComponent<ScaleBetweenPoints>();
    BeamScene() {
        begin.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        end.transform().SetPosition(Vector3(0.0f, 1.0f, 4.0f));
        // The x and y scales differ from each other and from 1, so a stretch that touched more
        // than z would be noticed.
        beam.transform().SetLocalScale(Vector3(0.1f, 0.2f, 1.0f));
        stretch.Begin = &begin.transform();
        stretch.End = &end.transform();
    }
};

TEST(ScaleBetweenPointsTest, TheObjectSitsMidwayStretchedToTheDistance) {
    BeamScene s;
    s.world.Step(kFrame);
    // Midway between z = 0 and z = 4 is 2, and the distance of 4 becomes the z scale.
    EXPECT_EQ(s.beam.transform().position(), Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(s.beam.transform().localScale(), Vector3(0.1f, 0.2f, 4.0f));
}

TEST(ScaleBetweenPointsTest, LookingAtTheEndTurnsItAlongTheSpan) {
    BeamScene s;
    s.stretch.LookAtTarget = true;
    // The span now runs along +X, away from the beam's initial +Z, so the beam has to turn. Its
    // length is 3 and its middle is at x = 1.5.
    s.end.transform().SetPosition(Vector3(3.0f, 1.0f, 0.0f));
    s.world.Step(kFrame);
    EXPECT_NEAR(s.beam.transform().forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(s.beam.transform().localScale().z, 3.0f, 1e-5f);
    EXPECT_NEAR(engine::Distance(s.beam.transform().position(), Vector3(1.5f, 1.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST(ScaleBetweenPointsTest, UpdatingInBothStepsGivesTheSameResultAndMissingEndsDoNothing) {
    BeamScene s;
    s.stretch.DoLateUpdate = true;
    // With a second update in the same frame, results must come from the posts and not build on
    // the previous scale or position; two frames in a row are compared for that.
    s.stretch.LookAtTarget = true;
    s.world.Step(kFrame);
    const Vector3 position = s.beam.transform().position();
    const Vector3 scale = s.beam.transform().localScale();
    s.world.Step(kFrame);
    EXPECT_EQ(s.beam.transform().position(), position);
    EXPECT_EQ(s.beam.transform().localScale(), scale);
    s.stretch.End = nullptr;
    // Would shift the midpoint if the component still placed the beam with one end missing.
    s.begin.transform().SetPosition(Vector3(9.0f));
    s.world.Step(kFrame);
    EXPECT_EQ(s.beam.transform().position(), position);
}

struct FpsScene {
    engine::World world;
    // Declared before `fps`, which is added to this text's object.
    engine::Text& text = world.CreateGameObject("FPS").AddComponent<engine::Text>();
    FPSText& fps = text.gameObject().AddComponent<FPSText>();
};

TEST(FPSTextTest, ASteadySeventyTwoFramesASecondSettlesOnSeventyTwo) {
    FpsScene s;
    // Five seconds are about 360 frames, enough for the smoothing to settle.
    s.world.Run(5.0f, 1.0f / 72.0f);
    // The smoothed time stays just below 1/72 s: rounding up would show 73.
    EXPECT_LT(s.fps.smoothedFrameTime(), 1.0f / 72.0f);
    EXPECT_EQ(s.text.text, "72 FPS");
}

TEST(FPSTextTest, WhileThereIsNoFrameTimeTheTextStaysAsItIs) {
    FpsScene s;
    s.text.text = "-- FPS";
    // A frame time of zero has no rate to show, so the placeholder must survive.
    s.world.Step(0.0f);
    s.world.Step(0.0f);
    EXPECT_EQ(s.text.text, "-- FPS");
    s.world.Step(0.5f);
    // 20 FPS matches a smoothed time of 0.05 s: from zero, one step moves a tenth of the way to
    // 0.5 s.
    EXPECT_EQ(s.text.text, "20 FPS");
}

}  // namespace
}  // namespace Torvik
