/*
 * Drives a held trolley along a line between two points and checks its position, sound and hand
 * pulses. ZiplineScene builds the trolley and lets the right hand grab it, and each test then sets
 * controller inputs and steps frames. Since the line runs along x, progress shows up in x alone,
 * and the other coordinates reveal any drift. Expected values are derived from the fixed frame
 * length, so a different step would change the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "player/MovementToolScene.h"
#include "player/Zipline.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using testing_support::kFrame;
using testing_support::ToolScene;

const Vector3 kStart(0.0f, 2.0f, 2.0f);
const Vector3 kEnd(4.0f, 2.0f, 2.0f);

// A trolley halfway along a line from kStart to kEnd, with its sound, held by the right hand.
struct ZiplineScene : ToolScene {
    engine::GameObject* trolley = nullptr;
    Grabbable* grabbable = nullptr;
    Zipline* zipline = nullptr;
    engine::AudioSource* sound = nullptr;

    // With withEnds false, ZiplineStart and ZiplineEnd stay unset, for the test of a line without
    // end points.
    explicit ZiplineScene(bool withEnds = true) {
        world.Build([&] {
            trolley = &world.CreateGameObject("Trolley");
            trolley->transform().SetPosition(Vector3(2.0f, 2.0f, 2.0f));
            trolley->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
            auto& body = trolley->AddComponent<engine::Rigidbody>();
            // A kinematic body is not pulled down by gravity, so any change of position comes from
            // the zipline.
            body.SetIsKinematic(true);
            grabbable = &trolley->AddComponent<Grabbable>();
            grabbable->GrabPhysics = GrabPhysics::None;
            sound = &trolley->AddComponent<engine::AudioSource>();
            sound->clip = engine::AudioClip::Create("zip", 2.0f);
            // With playing on awake turned off, a playing source means that the zipline started
            // it.
            sound->playOnAwake = false;
            sound->loop = true;
            zipline = &trolley->AddComponent<Zipline>();
            if (withEnds) {
                zipline->ZiplineStart = &world.CreateGameObject("Start").transform();
                zipline->ZiplineStart->SetPosition(kStart);
                zipline->ZiplineEnd = &world.CreateGameObject("End").transform();
                zipline->ZiplineEnd->SetPosition(kEnd);
            }
        });
        player->MoveCharacterWithCamera = false;
        Frames(1);
        // The grip is held down before the grab and stays down, so the hand keeps hold of the
        // trolley during the test.
        bridge->RightGrip = 1.0f;
        right->GrabGrabbable(grabbable);
        Frames(1);
        // Discards pulses caused by the grab, so later calls return just those caused by moving.
        TakePulses();
    }
    Vector3 position() const { return trolley->transform().position(); }
};

TEST(Zipline, FacesItsEndWhenItStarts) {
    ZiplineScene scene;
    ExpectNear(scene.trolley->transform().forward(), Vector3(1.0f, 0.0f, 0.0f));
}

struct RunCase {
    const char* name;
    float trigger;
    bool a, b;    // the right hand's first and second buttons
    float moved;  // along the line per frame, towards the end
};

class ZiplineRuns : public ::testing::TestWithParam<RunCase> {};

// The trigger counts only above one half, since exactly 0.5 does not move the trolley. Inputs for
// both directions are applied in the same frame and cancel out, which is why trigger and first
// button together give zero.
TEST_P(ZiplineRuns, TheTriggerOrSecondButtonRunsToTheEndTheFirstBackAndTheTrolleyKeepsFacingTheEnd) {
    const RunCase& c = GetParam();
    ZiplineScene scene;
    scene.bridge->RightTrigger = c.trigger;
    scene.bridge->AButton = c.a;
    scene.bridge->BButton = c.b;
    scene.Frames(5);
    // For a forward case this is 2.0 + 5 * 0.02 = 2.1. A backward case gives 1.9 and must still
    // face the end.
    ExpectNear(scene.position(), Vector3(2.0f + 5.0f * c.moved, 2.0f, 2.0f));
    ExpectNear(scene.trolley->transform().forward(), Vector3(1.0f, 0.0f, 0.0f));
}

// ZiplineSpeed 1 m/s over the fixed step of one frame.
INSTANTIATE_TEST_SUITE_P(Zipline, ZiplineRuns,
                         ::testing::Values(RunCase{"trigger pulled", 0.8f, false, false, kFrame},
                                           RunCase{"trigger at half", 0.5f, false, false, 0.0f},
                                           RunCase{"second button", 0.0f, false, true, kFrame},
                                           RunCase{"first button", 0.0f, true, false, -kFrame},
                                           RunCase{"trigger and first button", 0.9f, true, false, 0.0f}),
                         testsupport::CaseName());

// Each movement mode is run at a moderate speed and at one whose single step would reach far
// beyond the end.
struct EndCase {
    const char* name;
    bool linear;
    float speed;
};

class ZiplineEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ZiplineEnds, AStepNeverPassesTheEndPoint) {
    const EndCase& c = GetParam();
    ZiplineScene scene;
    scene.zipline->UseLinearMovement = c.linear;
    scene.zipline->ZiplineSpeed = c.speed;
    scene.bridge->RightTrigger = 1.0f;
    // At 500 m/s a linear step would be 10 m with 2 m left, and an eased step would be ten times
    // the remaining way. 200 frames are also enough for the slow cases: linear needs 100, and
    // easing at 3 leaves 0.94 of the way after each frame.
    for (int i = 0; i < 200; ++i) {
        scene.Frames(1);
        // Checked in each frame, because an overshoot that is corrected later would go unnoticed
        // at the end.
        ASSERT_LE(scene.position().x, kEnd.x + 1e-5f) << "frame " << i;
    }
    ExpectNear(scene.position(), kEnd, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Zipline, ZiplineEnds,
                         ::testing::Values(EndCase{"linear", true, 1.0f},
                                           EndCase{"linear fast", true, 500.0f},
                                           EndCase{"eased", false, 3.0f},
                                           EndCase{"eased fast", false, 500.0f}),
                         testsupport::CaseName());

TEST(Zipline, EasedMovementCoversAFractionOfTheRemainingWayEachFrame) {
    ZiplineScene scene;
    scene.zipline->UseLinearMovement = false;
    scene.zipline->ZiplineSpeed = 10.0f;  // 10 * 0.02 = a fifth of the way left
    scene.bridge->RightTrigger = 1.0f;
    scene.Frames(1);
    // 2 m remain, and a fifth of that is 0.4. The next step takes a fifth of the remaining 1.6,
    // which is 0.32, and ends at 2.72.
    ExpectNear(scene.position(), Vector3(2.4f, 2.0f, 2.0f));
    scene.Frames(1);
    ExpectNear(scene.position(), Vector3(2.72f, 2.0f, 2.0f));
}

// The expected pitch is the direction's own pitch times the time scale, so backward at half speed
// gives 0.95 * 0.5 = 0.475.
struct SoundCase {
    const char* name;
    bool forward;
    float timeScale;
    float pitch;
};

class ZiplineSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ZiplineSound, PlaysWithinATenthOfASecondOfAMoveAtItsDirectionsPitch) {
    const SoundCase& c = GetParam();
    ZiplineScene scene;
    // Holding the trolley without moving it must not start the sound.
    EXPECT_FALSE(scene.sound->isPlaying());
    scene.world.SetTimeScale(c.timeScale);
    (c.forward ? scene.bridge->BButton : scene.bridge->AButton) = true;
    scene.Frames(1);
    EXPECT_TRUE(scene.sound->isPlaying());
    EXPECT_FLOAT_EQ(scene.sound->pitch, c.pitch);

    scene.bridge->AButton = scene.bridge->BButton = false;
    const float frame = kFrame * c.timeScale;  // game time per frame
    // Rounding keeps a quotient such as 4.9999 from being cut to 4, and the subtracted frame stays
    // clear of the window's edge. A tenth of a second gives 4 frames at normal speed and 9 at half
    // speed.
    const int within = static_cast<int>(std::lround(Zipline::kSoundWindow / frame)) - 1;
    scene.Frames(within);
    EXPECT_TRUE(scene.sound->isPlaying()) << "still within the window";
    // Three more frames pass the edge at both time scales: 0.14 s at normal speed and 0.12 s at
    // half speed.
    scene.Frames(3);
    EXPECT_FALSE(scene.sound->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Zipline, ZiplineSound,
                         ::testing::Values(SoundCase{"forward", true, 1.0f, 1.0f},
                                           SoundCase{"backward", false, 1.0f, 0.95f},
                                           SoundCase{"forward in slow motion", true, 0.5f, 0.5f},
                                           SoundCase{"backward in slow motion", false, 0.5f, 0.475f}),
                         testsupport::CaseName());

TEST(Zipline, EachMovePulsesTheHoldingHand) {
    ZiplineScene scene;
    scene.bridge->RightTrigger = 1.0f;
    scene.Frames(3);
    const auto pulses = scene.TakePulses();
    // One pulse per moving frame, so three frames give exactly three.
    ASSERT_EQ(pulses.size(), 3u);
    for (const auto& pulse : pulses) {
        EXPECT_EQ(pulse.hand, ControllerHand::Right);
        EXPECT_FLOAT_EQ(pulse.amplitude, 0.1f);
        EXPECT_FLOAT_EQ(pulse.duration, 0.1f);
    }
}

TEST(Zipline, WithoutItsEndsTheTrolleyStaysAndStaysQuiet) {
    ZiplineScene scene(false);
    // Inputs for both directions are given, and still neither a sound nor a pulse may result.
    scene.bridge->RightTrigger = 1.0f;
    scene.bridge->AButton = true;
    scene.Frames(5);
    ExpectNear(scene.position(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_FALSE(scene.sound->isPlaying());
    EXPECT_TRUE(scene.TakePulses().empty());
}

}  // namespace
}  // namespace Torvik
