/*
 * Checks how a UIPointer draws its cursor and line, and which events a PointerEvents component
 * lets through. The drawing tests build a PointerDrawing, which puts the pointer on the right
 * hand, then place or aim at something, run frames with Step and read the cursor and line that
 * result. Drawing is settled per frame, so a change of aim, head or trigger needs a Step before it
 * shows. The PointerEvents tests record callbacks in a PointerEventsLog, first from hand-made
 * event data and then through the pointer and the physics caster.
 */
#include "support/CaseNames.h"
#include "ui/UIPointer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "ui/PointerEvents.h"
#include "ui/PointerSceneFixture.h"

namespace Torvik {
namespace {
using engine::GameObject;
using engine::Vector3;
using ui_testing::PointerScene;

// How far the cursor floats off the surface towards the hand: for a hit at 2.0 it sits at 1.9999,
// just in front of the face it marks.
constexpr float kLift = 0.0001f;

// A right-hand pointer with a line and (when asked) a cursor, aiming at things 2 m ahead; the
// pointer's caster sees colliders too.
// Set while the scene is built, so they must exist before the scene (a base that comes first).
struct PointerParts {
    UIPointer* pointer = nullptr;
    engine::LineRenderer* line = nullptr;
};

// Bases are built in the order written here. With PointerScene first, the null initializers of
// PointerParts would run after the callback and wipe the pointers it had stored.
struct PointerDrawing : PointerParts, PointerScene {
    // Filled in the constructor body, not in the callback: this null initializer runs after both
    // bases are built and would erase anything stored earlier.
    GameObject* head = nullptr;

    explicit PointerDrawing(bool withCursor = true, bool withLine = true,
                            const std::function<void(UIPointer&)>& configure = {})
        : PointerScene([&](PointerScene& p) {
              p.ui->AddPhysicsRaycaster = true;
              // Every bit is set, so no collider is left out because of its layer.
              p.ui->PhysicsRaycasterEventMask = ~0;
              if (withLine) line = &p.rightHand->AddComponent<engine::LineRenderer>();
              pointer = &p.rightHand->AddComponent<UIPointer>();
              if (withCursor) {
                  GameObject& cursor = p.world.CreateGameObject("Cursor");
                  // The tests don't look at this object again: cursor() asks the pointer for its
                  // cursorInstance(), which is null when no cursor was given.
                  cursor.SetActive(false);
                  pointer->cursor = &cursor;
              }
              // Runs last, so a test can override any setting made above while the scene is still
              // being built.
              if (configure) configure(*pointer);
          }) {
        head = &world.CreateGameObject("Head");
        head->SetTag("MainCamera");
        head->AddComponent<engine::Camera>();
        head->transform().SetPosition(Vector3(0.0f, 0.0f, -1.0f));
    }

    GameObject* cursor() const { return pointer->cursorInstance(); }
    bool cursorShown() const { return cursor() && cursor()->activeSelf(); }
    bool lineShown() const { return line && line->enabled(); }
    // The line starts at zero in the hand's own space, so the z of its second point is its length.
    // Without a renderer the result is -1, which no drawn line can have.
    float lineLength() const { return line ? line->GetPosition(1).z : -1.0f; }

    GameObject& Box(const std::string& name, float distance) {
        GameObject& box = world.CreateGameObject(name);
        // The cube is 1 m deep and placed by its centre, so half a metre is added to put its near
        // face at the given distance: for 2.0 the centre is at 2.5 and the ray hits at 2.0.
        box.transform().SetPosition(Vector3(0.0f, 0.0f, distance + 0.5f));
        box.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f));
        return box;
    }
};

TEST(UIPointerDrawing, TheCursorSitsOnTheHitFacingAlongItsNormalAndTheLineStopsShortOfIt) {
    PointerDrawing s;
    GameObject& canvas = s.MakeCanvas("Menu");
    GameObject& button = s.MakeTarget(canvas, "Button");
    s.AimAt(button);
    s.Step();
    ASSERT_TRUE(s.cursorShown());
    const engine::Transform& c = s.cursor()->transform();
    EXPECT_EQ(c.parent(), &s.rightHand->transform());
    EXPECT_NEAR(c.localPosition().z, 2.0f - kLift, 1e-4f);
    EXPECT_NEAR(c.position().z, 2.0f - kLift, 1e-4f);
    // The surface is hit from its -z side, so its normal points back at the hand; a dot product of
    // 1 means the cursor's forward does too.
    EXPECT_NEAR(engine::Dot(c.forward(), Vector3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
    ASSERT_TRUE(s.lineShown());
    EXPECT_FALSE(s.line->useWorldSpace);
    EXPECT_EQ(s.line->positionCount(), 2);
    EXPECT_EQ(s.line->GetPosition(0), Vector3(0.0f));
    // The line covers 0.8 of the hit distance. A hit at 2.0 gives 1.6, the length that the other
    // tests expect as well.
    EXPECT_NEAR(s.lineLength(), 2.0f * 0.8f, 1e-4f);
}

// The expected value is the head distance limited to 0.6 through 6.0, then multiplied by the
// pointer's scale. The limit comes first: a distance of 10 with scale 2 becomes 6 and then 12,
// whereas limiting to a doubled range of 1.2 through 12 would have left it at 10.
struct ScaleCase {
    std::string name;
    float headDistance;
    float pointerScale;
    float expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class UIPointerScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UIPointerScaleTest, TheCursorScaleFollowsTheHeadDistanceWithinItsLimits) {
    const ScaleCase& c = GetParam();
    PointerDrawing s(true, true, [&](UIPointer& p) { p.transform().SetLocalScale(Vector3(c.pointerScale)); });
    GameObject& button = s.MakeTarget(s.MakeCanvas("Menu", 6.0f), "Button");
    s.AimAt(button);
    s.Step();
    // The cursor's place is known only after the first step. Putting the head straight above it
    // makes their distance exactly headDistance, and the second step then scales the cursor by it.
    s.head->transform().SetPosition(s.cursor()->transform().position() + Vector3(0.0f, c.headDistance, 0.0f));
    s.Step();
    EXPECT_NEAR(s.cursor()->transform().localScale().x, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIPointerScaleTest,
                         ::testing::Values(ScaleCase{"NearHeadStopsAtTheMinimum", 0.2f, 1.0f, 0.6f},
                                           ScaleCase{"InRangeIsTheDistance", 3.0f, 1.0f, 3.0f},
                                           ScaleCase{"FarHeadStopsAtTheMaximum", 10.0f, 1.0f, 6.0f},
                                           ScaleCase{"ScaledPointerScalesTheMinimum", 0.2f, 2.0f, 1.2f},
                                           ScaleCase{"ScaledPointerScalesTheMaximum", 10.0f, 2.0f, 12.0f}),
                         testsupport::CaseName());

TEST(UIPointerDrawing, WithoutAHeadCameraTheCursorKeepsItsScale) {
    PointerDrawing s;
    s.head->SetTag("Untagged");
    GameObject& button = s.MakeTarget(s.MakeCanvas("Menu"), "Button");
    // 0.25 lies below the 0.6 minimum, so scaling by distance could not produce it. If it survives
    // the step, the scale was left alone.
    s.cursor()->transform().SetLocalScale(Vector3(0.25f));
    s.AimAt(button);
    s.Step();
    EXPECT_TRUE(s.cursorShown());
    EXPECT_FLOAT_EQ(s.cursor()->transform().localScale().x, 0.25f);
}

enum class Aim { Nothing, PlainCollider, NearPointerEvents, FarPointerEvents, Canvas };

struct HideCase {
    std::string name;
    Aim aim;
    bool withCursor;
    bool hideWhenNothing;
    bool cursorShown;
    bool lineShown;
    float lineLength;  // checked while the line shows
};

void PrintTo(const HideCase& c, std::ostream* os) {
    *os << c.name;
}

class UIPointerHidingTest : public ::testing::TestWithParam<HideCase> {};

// The hand is not aimed here: in its starting pose it already points along +z, where the boxes and
// the canvas are placed.
TEST_P(UIPointerHidingTest, ThePointerShowsOnlyWhatItMayPointAt) {
    const HideCase& c = GetParam();
    PointerDrawing s(c.withCursor, true,
                     [&](UIPointer& p) { p.HidePointerIfNoObjectsFound = c.hideWhenNothing; });
    switch (c.aim) {
        case Aim::Nothing:
            break;
        case Aim::PlainCollider:
            s.Box("Crate", 2.0f);
            break;
        case Aim::NearPointerEvents:
            s.Box("Crate", 2.0f).AddComponent<PointerEvents>().MaxDistance = 5.0f;
            break;
        case Aim::FarPointerEvents:
            // The box is hit at 2.0, beyond this reach of 1.5, so it counts as nothing to point
            // at.
            s.Box("Crate", 2.0f).AddComponent<PointerEvents>().MaxDistance = 1.5f;
            break;
        case Aim::Canvas:
            s.MakeTarget(s.MakeCanvas("Menu"), "Button");
            break;
    }
    s.Step();
    EXPECT_EQ(s.cursorShown(), c.cursorShown);
    EXPECT_EQ(s.lineShown(), c.lineShown);
    // A hidden line may keep an old length, so the 0.0 in the rows for hidden lines is not
    // compared.
    if (c.lineShown) {
        EXPECT_NEAR(s.lineLength(), c.lineLength, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIPointerHidingTest,
    ::testing::Values(
        HideCase{"NothingHitHidesEverything", Aim::Nothing, true, true, false, false, 0.0f},
        HideCase{"NothingHitDrawsTheFixedLine", Aim::Nothing, true, false, false, true, 0.4f},
        HideCase{"PlainColliderOutsideACanvasHides", Aim::PlainCollider, true, true, false, false, 0.0f},
        HideCase{"PlainColliderWithTheFixedLine", Aim::PlainCollider, true, false, false, true, 0.4f},
        HideCase{"PointerEventsInReachShow", Aim::NearPointerEvents, true, true, true, true, 1.6f},
        HideCase{"PointerEventsOutOfReachHide", Aim::FarPointerEvents, true, true, false, false, 0.0f},
        HideCase{"CanvasShows", Aim::Canvas, true, true, true, true, 1.6f},
        HideCase{"WithoutACursorTheLineGoesToAnyHit", Aim::PlainCollider, false, true, false, true, 1.6f}),
    testsupport::CaseName());

// No setting is needed for the hiding half: the table above shows the cursor hidden over nothing
// whether or not HidePointerIfNoObjectsFound is set.
TEST(UIPointerDrawing, WithoutALineTheCursorStillShowsAndHides) {
    PointerDrawing s(true, false);
    GameObject& button = s.MakeTarget(s.MakeCanvas("Menu"), "Button");
    s.AimAt(button);
    s.Step();
    EXPECT_TRUE(s.cursorShown());
    s.AimAway();
    s.Step();
    EXPECT_FALSE(s.cursorShown());
}

// With hiding off, aiming away asks for the fixed line although there is no renderer. Both steps
// must get through without a line or a cursor to write to.
TEST(UIPointerDrawing, WithNeitherLineNorCursorNothingIsDrawn) {
    PointerDrawing s(false, false, [](UIPointer& p) { p.HidePointerIfNoObjectsFound = false; });
    s.MakeTarget(s.MakeCanvas("Menu"), "Button");
    s.Step();
    s.AimAway();
    s.Step();
    EXPECT_EQ(s.cursor(), nullptr);
}

TEST(UIPointerDrawing, TheLineUsesTheRendererOnItsObjectUnlessOneIsSet) {
    engine::LineRenderer* other = nullptr;
    PointerDrawing s(true, true, [&](UIPointer& p) {
        other = &p.gameObject().world().CreateGameObject("Beam").AddComponent<engine::LineRenderer>();
        p.lineRenderer = other;
    });
    s.MakeTarget(s.MakeCanvas("Menu"), "Button");
    s.Step();
    EXPECT_TRUE(other->enabled());
    EXPECT_NEAR(other->GetPosition(1).z, 1.6f, 1e-3f);
    // The hand has a renderer too, but its zero points show that the pointer wrote to the assigned
    // one instead.
    EXPECT_EQ(s.line->positionCount(), 0);
}

// PointerEvents on its own: what passes for which distances.
struct PointerEventsLog {
    std::vector<std::string> calls;
    // The listeners capture this, so the log must stay at its address while the events can still
    // be raised.
    void Bind(PointerEvents& events) {
        events.OnPointerClickEvent.AddListener(
            [this](engine::PointerEventData&) { calls.push_back("click"); });
        events.OnPointerEnterEvent.AddListener(
            [this](engine::PointerEventData&) { calls.push_back("enter"); });
        events.OnPointerExitEvent.AddListener([this](engine::PointerEventData&) { calls.push_back("exit"); });
        events.OnPointerDownEvent.AddListener([this](engine::PointerEventData&) { calls.push_back("down"); });
        events.OnPointerUpEvent.AddListener([this](engine::PointerEventData&) { calls.push_back("up"); });
    }
};

// Sends the events in the order a real click produces them, which matters because the log is
// compared as an exact sequence.
void SendAll(PointerEvents& events, engine::PointerEventData& data) {
    events.OnPointerEnter(data);
    events.OnPointerDown(data);
    events.OnPointerClick(data);
    events.OnPointerUp(data);
    events.OnPointerExit(data);
}

// The limit itself is still in reach: 3.0 passes everything, 3.01 blocks enter, down and click. Up
// and exit get through at any distance, so a hover or press begun in reach can still end outside
// it. Null event data counts as not exceeded.
TEST(PointerEventsTest, BeyondMaxDistanceOnlyExitAndUpPass) {
    engine::World world;
    auto& events = world.CreateGameObject("Crate").AddComponent<PointerEvents>();
    events.MaxDistance = 3.0f;
    PointerEventsLog log;
    log.Bind(events);
    engine::PointerEventData data;
    data.pointerCurrentRaycast.distance = 3.0f;
    SendAll(events, data);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter", "down", "click", "up", "exit"}));
    log.calls.clear();
    data.pointerCurrentRaycast.distance = 3.01f;
    SendAll(events, data);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"up", "exit"}));
    EXPECT_TRUE(events.DistanceExceeded(&data));
    EXPECT_FALSE(events.DistanceExceeded(nullptr));
}

// Each step yields one stage: enter on the first, down once the trigger is pulled, click and then
// up on release, exit after aiming away. The box at 2.0 must lie within the default MaxDistance.
TEST(PointerEventsTest, ThePointerClicksACrateThroughThePhysicsCaster) {
    PointerDrawing s;
    auto& events = s.Box("Crate", 2.0f).AddComponent<PointerEvents>();
    PointerEventsLog log;
    log.Bind(events);
    s.Step();
    s.Trigger(1.0f);
    s.Step();
    s.Trigger(0.0f);
    s.Step();
    s.AimAway();
    s.Step();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter", "down", "click", "up", "exit"}));
}

}  // namespace
}  // namespace Torvik
