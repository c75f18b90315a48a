/*
 * Runs one parameterised body over a table of object set-ups and checks whether a
 * GrabbableRingHelper gives its grabbable a child named Ring Helper, and where. The template is
 * registered before the world is built; each case then changes the object inside that build, and a
 * single step follows. Cases that expect no ring end after the presence check, while the others go
 * on to compare the child's position, scale and components.
 */
#include "scenes/RingHelperTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/RingHelper.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::Vector3;

struct PlacementCase {
    std::string name;
    // Runs inside the build, after the helper's scale is set and before the first step. An empty
    // function leaves the object as built.
    std::function<void(engine::World&, Torvik::Grabbable&, Torvik::GrabbableRingHelper&)> setup;
    bool madeRing;
    // Relative to the grabbable, not to the world. It is not compared when madeRing is false,
    // because the test returns before that.
    Vector3 localPosition;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class RingHelperTemplateTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RingHelperTemplateTest, AGrabbableGivesItselfARingFromTheTemplate) {
    const PlacementCase& c = GetParam();
    RegisterRingHelperTemplate();
    engine::World world;
    Torvik::Grabbable* grabbable = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject("Pistol");
        // Away from the origin, so that local and world positions differ: a ring at the first grip
        // reads (0.1, 0.05, 0) locally but (1.1, 1.05, 1) in the world.
        go.transform().SetPosition(Vector3(1, 1, 1));
        go.AddComponent<engine::BoxCollider>();
        grabbable = &go.AddComponent<Torvik::Grabbable>();
        auto& helper = go.AddComponent<Torvik::GrabbableRingHelper>();
        helper.RingHelperScale = 0.3f;
        if (c.setup) c.setup(world, *grabbable, helper);
    });
    world.Step(0.02f);
    engine::Transform* ring = grabbable->transform().Find("Ring Helper");
    // Covers both a missing and an unwanted ring. Once it holds, a null ring can only mean that
    // the case expected none, so the early return hides no failure.
    ASSERT_EQ(ring != nullptr, c.madeRing);
    if (!ring) return;
    engine::GameObject& made = ring->gameObject();
    EXPECT_NE(made.GetComponent<Torvik::RingHelper>(), nullptr);
    const Vector3 at = made.transform().localPosition();
    EXPECT_NEAR(engine::Distance(at, c.localPosition), 0.0f, 1e-5f);
    EXPECT_NEAR(made.transform().localScale().x, 0.3f, 1e-6f);
    EXPECT_NEAR(made.transform().localScale().z, 0.3f, 1e-6f);
    ASSERT_NE(made.GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(made.GetComponent<engine::Canvas>()->renderMode, engine::RenderMode::WorldSpace);
    EXPECT_NE(made.GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_NE(made.GetComponent<engine::Text>(), nullptr);
    // A complaint logged during the step fails here even if a Text is present by the time the
    // checks run.
    EXPECT_EQ(world.log().Count("No Text Component Found on RingHelper"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, RingHelperTemplateTest,
    ::testing::Values(
        PlacementCase{"at the object without grab points", {}, true, Vector3(0.0f)},
        PlacementCase{"at the first grab point",
                      [](engine::World& world, Torvik::Grabbable& g, Torvik::GrabbableRingHelper&) {
                          // Two grips with different x tell the first from any other choice: the
                          // last would give 0.3 and the average 0.2, where 0.1 is expected.
                          for (float x : {0.1f, 0.3f}) {
                              engine::GameObject& point = world.CreateGameObject("Grip", &g.transform());
                              point.transform().SetLocalPosition(Vector3(x, 0.05f, 0));
                              g.GrabPoints.emplace_back(&point.transform());
                          }
                      },
                      true, Vector3(0.1f, 0.05f, 0)},
        PlacementCase{"not when switched off",
                      [](engine::World&, Torvik::Grabbable&, Torvik::GrabbableRingHelper& h) {
                          h.RingOnValidPickup = false;
                      },
                      false, Vector3(0.0f)},
        PlacementCase{"not beside a ring of its own",
                      [](engine::World& world, Torvik::Grabbable& g, Torvik::GrabbableRingHelper&) {
                          engine::GameObject& own = world.CreateGameObject("Own Ring", &g.transform());
                          // Inactive, so the helper has to notice a ring that is switched off as
                          // well. Its name is not Ring Helper, so the test's Find would return
                          // only a newly made one.
                          own.SetActive(false);
                          own.AddComponent<engine::Text>();
                          own.AddComponent<Torvik::RingHelper>();
                      },
                      false, Vector3(0.0f)}),
    testsupport::CaseName());

}  // namespace
}  // namespace game
