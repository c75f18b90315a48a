/*
 * Steps a small world with a hand, a laser on it and an end marker, then reads where the line and
 * the marker ended up. The parameterized test lets a case add walls or change the laser's
 * settings, takes one step and checks either the hit or the miss outcome. The two plain tests
 * switch the laser or its line option off and look at which of the two visuals remains.
 */
#include "support/CaseNames.h"
#include "ui/LaserPointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"

namespace Torvik {
namespace {
using engine::GameObject;
using engine::Vector3;

constexpr int kTargetLayer = 8;

// A laser held 0.3 m to the side of its hand, the hand 1 m up, pointing along +Z.
struct LaserScene {
    // Members are initialised in this order, and later ones use earlier ones: the world makes the
    // objects, the hand is the emitter's parent, and the emitter must exist before its components
    // and the marker.
    engine::World world;
    GameObject& hand = world.CreateGameObject("Hand");
    GameObject& emitter = world.CreateGameObject("Laser", &hand.transform());
    GameObject& end = world.CreateGameObject("LaserEnd", &emitter.transform());
    engine::LineRenderer& line = emitter.AddComponent<engine::LineRenderer>();
    LaserPointer& laser = emitter.AddComponent<LaserPointer>();

    LaserScene() {
        hand.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        emitter.transform().SetLocalPosition(Vector3(0.3f, 0.0f, 0.0f));
        laser.LaserEnd = &end.transform();
        // A bit mask, not a layer number: 1 << 8 is 256, so a wall on layer 0 falls outside it.
        laser.ValidLayers = 1 << kTargetLayer;
    }
    // Puts the near face of a 1 m thick wall at `distance` along the beam. The centre is half a
    // thickness further: Wall(5) is centred at z = 5.5 and its face is at 5.0. x and y match the
    // laser's world position, so the beam meets the middle of the face.
    engine::BoxCollider& Wall(float distance, bool trigger = false, int layer = kTargetLayer) {
        GameObject& wall = world.CreateGameObject("Wall");
        wall.SetLayer(layer);
        wall.transform().SetPosition(Vector3(0.3f, 1.0f, distance + 0.5f));
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.SetSize(Vector3(4.0f, 4.0f, 1.0f));
        box.SetIsTrigger(trigger);
        return box;
    }
    void Step() { world.Step(1.0f / 64.0f); }
};

struct LaserCase {
    std::string name;
    std::function<void(LaserScene&)> build;
    bool hits;
    // World z of the expected end point; read when `hits` is true, so the misses pass 0.
    float hitZ;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LaserCase& c, std::ostream* os) {
    *os << c.name;
}

class LaserPointerReachTest : public ::testing::TestWithParam<LaserCase> {};

TEST_P(LaserPointerReachTest, TheLaserEndsAtTheFirstSolidSurfaceOnItsLayersWithinRange) {
    const LaserCase& c = GetParam();
    LaserScene s;
    c.build(s);
    s.Step();
    EXPECT_EQ(s.end.activeSelf(), c.hits);
    EXPECT_TRUE(s.line.enabled());
    ASSERT_EQ(s.line.positionCount(), 2);
    if (c.hits) {
        EXPECT_TRUE(s.line.useWorldSpace);
        EXPECT_EQ(s.line.GetPosition(0), Vector3(0.3f, 1.0f, 0.0f));
        EXPECT_NEAR(s.line.GetPosition(1).z, c.hitZ, 1e-3f);
        EXPECT_NEAR(s.end.transform().position().z, c.hitZ, 1e-3f);
        // The marker faces back along the beam, against the laser's +Z.
        EXPECT_NEAR(s.end.transform().forward().z, -1.0f, 1e-4f);
    } else {
        // Full length from the laser's own origin, not from where it sits in its parent.
        EXPECT_FALSE(s.line.useWorldSpace);
        EXPECT_EQ(s.line.GetPosition(0), Vector3(0.0f));
        EXPECT_EQ(s.line.GetPosition(1), Vector3(0.0f, 0.0f, s.laser.MaxRange));
        EXPECT_EQ(s.end.transform().localPosition(), Vector3(0.0f, 0.0f, s.laser.MaxRange));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaserPointerReachTest,
    ::testing::Values(LaserCase{"WallInRange", [](LaserScene& s) { s.Wall(5.0f); }, true, 5.0f},
                      LaserCase{"NothingInRange", [](LaserScene& s) { s.Wall(30.0f); }, false, 0.0f},
                      LaserCase{"TriggerInTheWayIsPassed",
                                [](LaserScene& s) {
                                    // The trigger is nearer than the solid wall, so an end at 5
                                    // rather than 3 shows that it was passed.
                                    s.Wall(3.0f, true);
                                    s.Wall(5.0f);
                                },
                                true, 5.0f},
                      LaserCase{"WallOnAnotherLayerIsPassed", [](LaserScene& s) { s.Wall(5.0f, false, 0); },
                                false, 0.0f},
                      LaserCase{"NoValidLayersHitsNothing",
                                [](LaserScene& s) {
                                    s.laser.ValidLayers = 0;
                                    s.Wall(5.0f);
                                },
                                false, 0.0f},
                      LaserCase{"ShortRangeStopsShort",
                                [](LaserScene& s) {
                                    // The wall's face is 1 m past this range. The miss branch
                                    // reads MaxRange back from the laser, so it expects a line of
                                    // 4 m here.
                                    s.laser.MaxRange = 4.0f;
                                    s.Wall(5.0f);
                                },
                                false, 0.0f}),
    testsupport::CaseName());

TEST(LaserPointerTest, ASwitchedOffLaserHidesItsLineAndEnd) {
    LaserScene s;
    s.Wall(5.0f);
    s.Step();
    // The first step has shown the line and the marker, so the checks below see them being hidden,
    // and the last step shows that switching on again restores both.
    s.laser.Active = false;
    s.Step();
    EXPECT_FALSE(s.line.enabled());
    EXPECT_FALSE(s.end.activeSelf());
    s.laser.Active = true;
    s.Step();
    EXPECT_TRUE(s.line.enabled());
    EXPECT_TRUE(s.end.activeSelf());
}

TEST(LaserPointerTest, WithoutTheLineRendererOptionTheLineIsNotSwitchedOn) {
    LaserScene s;
    s.laser.UseLineRenderer = false;
    // Switched off by hand first, so a laser that enabled the line regardless of the option would
    // be caught. The marker is still expected, since it doesn't depend on the line being drawn.
    s.line.SetEnabled(false);
    s.Wall(5.0f);
    s.Step();
    EXPECT_FALSE(s.line.enabled());
    EXPECT_TRUE(s.end.activeSelf());
}

}  // namespace
}  // namespace Torvik
