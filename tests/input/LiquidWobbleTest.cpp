/*
 * Moves or turns a container, steps the world and checks the sway that LiquidWobble builds up and
 * writes to its material. A frame first lets the stored amplitude decay by Recovery times the
 * frame time, then adds a kick against the motion, clamped to kMax. Since the first kick is
 * measured from the origin, most tests settle or start at the origin before the motion they
 * examine.
 */
#include "input/LiquidWobble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;

// Has to equal the component's default bound, as the tests never set it.
constexpr float kMax = 0.03f;

class LiquidWobbleTest : public ::testing::Test {
protected:
    void SetUp() override { world.maximumDeltaTime = 1.0f; }  // frames of up to 1 s run as they are

    // The position is set before the component is added, yet the first frame still measures from
    // the origin. Passing a material lets several containers share it; null gives the container
    // one of its own.
    LiquidWobble& Container(const Vector3& position, std::shared_ptr<engine::Material> material = nullptr) {
        auto& object = world.CreateGameObject("Liquid");
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(material ? material : std::make_shared<engine::Material>());
        return object.AddComponent<LiquidWobble>();
    }
    // Runs frames until the first kick (from the origin) has died down.
    void Settle(float frame = 0.1f) {
        // At 0.1 s a frame keeps 0.9 of the amplitude, and 0.9 to the power of 400 is about 5e-19,
        // far below the 1e-7 tolerance of the tests.
        for (int i = 0; i < 400; ++i)
            world.Step(frame);
    }
    // Reads the material the renderer draws with, not the shared one it was created from.
    static float Written(const LiquidWobble& wobble, const char* property) {
        return wobble.GetComponent<engine::Renderer>()->material()->GetFloat(property);
    }

    engine::World world;
};

TEST_F(LiquidWobbleTest, TheFirstKickComesFromTheOriginAndARestingContainerSettles) {
    auto& wobble = Container({5.0f, 0.0f, -5.0f});
    world.Step(0.1f);
    // The kick opposes the motion: +5 on X gives a negative value, -5 on Z a positive one.
    EXPECT_FLOAT_EQ(wobble.wobbleToAddX, -kMax);  // 5 m of apparent motion, clamped to one kick
    EXPECT_FLOAT_EQ(wobble.wobbleToAddZ, kMax);
    Settle();
    EXPECT_NEAR(wobble.wobbleX, 0.0f, 1e-7f);
    EXPECT_NEAR(wobble.wobbleZ, 0.0f, 1e-7f);
    EXPECT_NEAR(Written(wobble, "_WobbleX"), 0.0f, 1e-7f);
}

struct MoveCase {
    std::string name;
    float frame;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class SuddenMoveTest : public LiquidWobbleTest, public ::testing::WithParamInterface<MoveCase> {};

// The size of the kick must not depend on the frame time.
TEST_P(SuddenMoveTest, OneMetreAlongXKicksByExactlyTheBoundAgainstTheMove) {
    auto& wobble = Container({0.0f, 0.0f, 0.0f});
    Settle(GetParam().frame);
    const float before = wobble.wobbleToAddX;
    wobble.transform().SetPosition({1.0f, 0.0f, 0.0f});
    world.Step(GetParam().frame);
    // Removes what is left of earlier sway: a 0.1 s frame keeps 0.9 of it, a 1 s frame nothing.
    // The remainder is the new kick alone.
    const float decayed = before * (1.0f - GetParam().frame);  // Recovery 1
    EXPECT_NEAR(wobble.wobbleToAddX - decayed, -kMax, 1e-7f);
    EXPECT_NEAR(wobble.wobbleToAddZ, 0.0f, 1e-7f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SuddenMoveTest,
                         ::testing::Values(MoveCase{"tenth of a second", 0.1f},
                                           MoveCase{"half a second", 0.5f}, MoveCase{"one second", 1.0f}),
                         testsupport::CaseName{});

// The turn is really 2 degrees, but the plain difference 1 - 359 is -358, and the clamp limits its
// effect to one kick.
TEST_F(LiquidWobbleTest, TurningAcrossTheWrapCountsAsNearlyMinus360AndIsClampedToOneKick) {
    auto& wobble = Container({0.0f, 0.0f, 0.0f});
    wobble.transform().SetEulerAngles({0.0f, 0.0f, 359.0f});
    Settle();
    wobble.transform().SetEulerAngles({0.0f, 0.0f, 1.0f});
    world.Step(0.1f);
    EXPECT_NEAR(wobble.wobbleToAddX, -kMax, 1e-6f);
}

TEST_F(LiquidWobbleTest, FullRecoveryInOneFrameShowsOnlyTheLastKick) {
    auto& wobble = Container({0.0f, 0.0f, 0.0f});
    // Recovery 10 times 0.1 s is 1, so a frame removes the whole stored amplitude before adding
    // its kick.
    wobble.Recovery = 10.0f;
    world.Step(0.1f);
    wobble.transform().SetPosition({0.0f, 0.0f, -1.0f});
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(wobble.wobbleToAddZ, kMax);
    world.Step(0.1f);  // at rest: the old amplitude is gone at the start of the frame
    EXPECT_FLOAT_EQ(wobble.wobbleToAddZ, 0.0f);
    EXPECT_FLOAT_EQ(wobble.wobbleZ, 0.0f);
}

// A speed taken over zero seconds would not be finite, hence the checks on the written values. The
// paused frame must still remember the new position, or the 3 m would show up as a kick on
// resuming.
TEST_F(LiquidWobbleTest, AFrameWithoutTimeTakesTheNewPoseWithoutSlosh) {
    auto& wobble = Container({0.0f, 0.0f, 0.0f});
    Settle();
    world.SetTimeScale(0.0f);
    wobble.transform().SetPosition({3.0f, 0.0f, 0.0f});  // moved while the game is paused
    world.Step(0.1f);
    EXPECT_TRUE(std::isfinite(Written(wobble, "_WobbleX")));
    EXPECT_TRUE(std::isfinite(Written(wobble, "_WobbleZ")));
    EXPECT_NEAR(wobble.wobbleToAddX, 0.0f, 1e-7f);
    world.SetTimeScale(1.0f);
    world.Step(0.1f);  // the move happened during the pause: nothing to slosh from now
    EXPECT_NEAR(wobble.wobbleToAddX, 0.0f, 1e-7f);
}

// Both renderers start from one material but must write to their own instances, so a kick on one
// leaves the other at rest.
TEST_F(LiquidWobbleTest, ContainersSharingAMaterialWobbleIndependently) {
    auto shared = std::make_shared<engine::Material>();
    auto& moving = Container({0.0f, 0.0f, 0.0f}, shared);
    auto& still = Container({0.0f, 0.0f, 0.0f}, shared);
    Settle();
    moving.transform().SetPosition({1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        world.Step(0.1f);
    EXPECT_NE(Written(moving, "_WobbleX"), 0.0f);
    EXPECT_NEAR(Written(still, "_WobbleX"), 0.0f, 1e-7f);
    EXPECT_EQ(shared->GetFloat("_WobbleX"), 0.0f);  // the shared material itself is never written
}

}  // namespace
}  // namespace Torvik
