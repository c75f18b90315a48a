/*
 * Checks what VRAutoApplyScale does on waking with the factor stored under "VR_ScaleFactor". A
 * usable factor scales the avatar, and with a headset assigned also stands it on the floor below
 * the head, turned to the head's heading; connected hands get a pulse. An absent or unusable
 * factor leaves the avatar alone and loads the calibration scene. The component acts while the
 * world is being built, so each test stores its factor and arranges the devices before that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "session/SetupSceneSupport.h"
#include "session/VRAutoApplyScale.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector3;

// Searched for after usable and unusable factors alike, so it must match the logged wording.
constexpr const char* kApplied = "VRAutoApplyScale: Settings Applied.";

// Compares by distance, which absorbs the rounding of rotations. A NaN component makes the
// comparison false, so it fails the check.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-4f;
}

// An avatar root carrying the component, woken as a scene load wakes it, with a head to stand under.
class AutoApplyScaleTest : public ::testing::Test {
protected:
    // The default head is pitched as well as turned, so the heading has to be separated from the
    // tilt. The avatar starts elsewhere, raised and turned by 45 degrees, so that both moving it
    // and leaving it alone can be seen.
    void Wake(const engine::Quaternion& headRotation = engine::Euler(-20.0f, -90.0f, 0.0f)) {
        world.Build([&] {
            head = &world.CreateGameObject("Head").transform();
            head->SetPositionAndRotation(Vector3(1.0f, 1.75f, 2.0f), headRotation);
            avatar = &world.CreateGameObject("Avatar").transform();
            avatar->SetPositionAndRotation(Vector3(5.0f, 0.5f, 5.0f), engine::Euler(0.0f, 45.0f, 0.0f));
            scale = &avatar->gameObject().AddComponent<VRAutoApplyScale>();
            scale->headset = head;
            scale->calibrationSceneName = testing::StubScene("AutoScaleTestCalibration");
        });
    }

    engine::World world;
    // Built from the world, so it must be declared after it; it is also destroyed before it.
    testing::PulsingControllers hands{world};
    // These point to objects owned by the world and stay null until a test builds them.
    engine::Transform* head = nullptr;
    engine::Transform* avatar = nullptr;
    VRAutoApplyScale* scale = nullptr;
};

TEST_F(AutoApplyScaleTest, TheStoredFactorScalesTheAvatarUnderTheHeadsetFacingItsHeading) {
    PlayerPrefs::SetFloat("VR_ScaleFactor", 1.2f);
    Wake();
    EXPECT_TRUE(Near(avatar->localScale(), Vector3(1.2f)));
    // Takes x and z from the head at (1, 1.75, 2), but y becomes 0 instead of the head's height.
    EXPECT_TRUE(Near(avatar->position(), Vector3(1.0f, 0.0f, 2.0f)));
    // A yaw of -90 degrees turns forward from +z to -x. The pitch of -20 is dropped, so y stays 0.
    EXPECT_TRUE(Near(avatar->forward(), Vector3(-1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(world.log().Contains(LogType::Log, kApplied));
    for (const auto* device : {hands.left.get(), hands.right.get()}) {
        const auto impulses = hands.ImpulsesOf(*device);
        ASSERT_EQ(impulses.size(), 1u) << device->name();
        EXPECT_EQ(impulses[0].channel, 0u);
        EXPECT_FLOAT_EQ(impulses[0].amplitude, 0.3f);
        EXPECT_FLOAT_EQ(impulses[0].duration, 0.1f);
    }
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "");
}

TEST_F(AutoApplyScaleTest, AHeadsetLookingDownKeepsTheHeading) {
    PlayerPrefs::SetFloat("VR_ScaleFactor", 1.2f);
    Wake(engine::Euler(90.0f, 10.0f, 0.0f));
    // Looking straight down leaves the head's forward without a horizontal part, so there is no
    // heading to take. The avatar keeps its own 45 degrees, yet still moves under the head.
    EXPECT_LT(engine::Angle(avatar->rotation(), engine::Euler(0.0f, 45.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(Near(avatar->position(), Vector3(1.0f, 0.0f, 2.0f)));
}

TEST_F(AutoApplyScaleTest, WithoutAHeadsetOnlyTheScaleChanges) {
    PlayerPrefs::SetFloat("VR_ScaleFactor", 0.9f);
    // Built by hand because Wake would assign a headset. Even the height of 0.5 must stay as it
    // was.
    world.Build([&] {
        avatar = &world.CreateGameObject("Avatar").transform();
        avatar->SetPosition(Vector3(5.0f, 0.5f, 5.0f));
        avatar->gameObject().AddComponent<VRAutoApplyScale>();
    });
    EXPECT_TRUE(Near(avatar->localScale(), Vector3(0.9f)));
    EXPECT_TRUE(Near(avatar->position(), Vector3(5.0f, 0.5f, 5.0f)));
}

TEST_F(AutoApplyScaleTest, PulsesOnlyTheHandsThatAreThere) {
    PlayerPrefs::SetFloat("VR_ScaleFactor", 1.0f);
    // Disconnected before Wake, since the pulse is sent during waking.
    hands.xr.DisconnectDevice(*hands.left);
    Wake();
    EXPECT_TRUE(hands.ImpulsesOf(*hands.left).empty());
    EXPECT_EQ(hands.ImpulsesOf(*hands.right).size(), 1u);
}

struct UnusableCase {
    std::string name;
    // Runs in the test body, so the preference is written just before Wake and not while the
    // parameter list is being built.
    std::function<void()> store;
    bool warns;

    friend void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }
};

class AutoApplyScaleUnusableTest : public AutoApplyScaleTest,
                                   public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(AutoApplyScaleUnusableTest, SendsThePlayerToCalibrationAndLeavesTheAvatar) {
    GetParam().store();
    Wake();
    EXPECT_TRUE(Near(avatar->localScale(), Vector3(1.0f)));
    EXPECT_TRUE(Near(avatar->position(), Vector3(5.0f, 0.5f, 5.0f)));
    EXPECT_TRUE(hands.xr.HapticImpulses().empty());
    EXPECT_FALSE(world.log().Contains(kApplied));
    // Compared with the expected flag, so an unwanted warning fails as surely as a missing one.
    EXPECT_EQ(world.log().Contains(LogType::Warning, "is not a positive number; calibrating again."),
              GetParam().warns);
    EXPECT_EQ(testing::SceneLoadedByNextFrame(world), "AutoScaleTestCalibration");
}

// An absent factor is an ordinary first state and gives no warning; the other cases warn. Infinity
// is above zero, so a sign check alone would accept it, and "1.2" is refused because it was stored
// as text.
INSTANTIATE_TEST_SUITE_P(
    StoredFactors, AutoApplyScaleUnusableTest,
    ::testing::Values(
        UnusableCase{"absent", [] {}, false},
        UnusableCase{"0", [] { PlayerPrefs::SetFloat("VR_ScaleFactor", 0.0f); }, true},
        UnusableCase{"negative", [] { PlayerPrefs::SetFloat("VR_ScaleFactor", -1.1f); }, true},
        UnusableCase{"NaN",
                     [] { PlayerPrefs::SetFloat("VR_ScaleFactor", std::numeric_limits<float>::quiet_NaN()); },
                     true},
        UnusableCase{"infinite",
                     [] { PlayerPrefs::SetFloat("VR_ScaleFactor", std::numeric_limits<float>::infinity()); },
                     true},
        UnusableCase{"a text", [] { PlayerPrefs::SetString("VR_ScaleFactor", "1.2"); }, true}),
    testsupport::CaseName{});

}  // namespace
}  // namespace game
