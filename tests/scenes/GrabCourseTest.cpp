/*
 * Plays the grab course on simulated devices and checks what hands, holsters, sounds and haptics
 * do at set moments. CourseRun loads the course's device script, connects it and loads the scene;
 * each frame then feeds the due input to the devices before the world steps. The first test walks
 * one such run forward in time, so every stage builds on the state left by the one before and the
 * stages cannot be reordered. The second test runs the whole program instead and reads its JSON
 * summary, once with the course's own script and once with a replacement.
 */
#include "scenes/GrabCourseScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/RingHelper.h"
#include "grab/SnapZone.h"
#include "scenes/ArenaRunner.h"
#include "scenes/DeviceScript.h"
#include "scenes/RingHelperTemplate.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

// One frame is 1/72 of a second, about 0.0139 s. The display rate, the physics step and the frame
// step all use this value, so physics and frames advance together.
constexpr double kRate = 72.0;
constexpr float kFrame = static_cast<float>(1.0 / kRate);

// The course as the program plays it: its own device script on the simulated devices, frame by frame.
struct CourseRun {
    // Must stay ahead of xr, whose initializer asks the world for the device service; members are
    // built in the order they are declared.
    engine::World world;
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    DeviceScript script;
    Torvik::Grabber* left = nullptr;
    Torvik::Grabber* right = nullptr;
    std::vector<std::string> soundsSeen;  // every one-shot that began, in order

    // The scene must be registered before it can be loaded by name, and the grabbers can be looked
    // up only once it is loaded. The devices are connected first, so they are already there when
    // the scene starts.
    CourseRun() {
        std::string error;
        auto loaded = DeviceScript::Load(GrabCourseScriptPath(), error);
        EXPECT_TRUE(loaded) << error;
        if (loaded) script = std::move(*loaded);
        xr.SetDisplayRefreshRate(static_cast<float>(kRate));
        xr.AddInputSubsystem();
        world.SetFixedDeltaTime(kFrame);
        script.Connect(xr);
        RegisterGrabCourseScene();
        EXPECT_TRUE(world.scenes().LoadNow(kGrabCourseSceneName));
        left = world.Find("LeftGrabber")->GetComponent<Torvik::Grabber>();
        right = world.Find("RightGrabber")->GetComponent<Torvik::Grabber>();
    }
    void Frame() {
        // Input due at the current time goes in before the step, so this very frame reacts to it.
        // Applied after the step, it would show one frame late.
        script.ApplyDue(world.unscaledTimeAsDouble());
        world.Step(kFrame);
        // One-shots play on temporary objects, which are looked for after each step. A sound can
        // last many frames, so its instance ID is remembered and its clip name is recorded just
        // once.
        for (engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>())
            if (s->clip && s->gameObject().name() == "SpatialAudio - Temp" &&
                !seenSources.count(s->GetInstanceID())) {
                seenSources.insert(s->GetInstanceID());
                soundsSeen.push_back(s->clip->name());
            }
    }
    double Now() const { return world.unscaledTimeAsDouble(); }
    void RunUntil(double seconds) {
        // The time is absolute, and a moment already past runs no frame. The margin takes up
        // rounding in the float frame time: 180 frames make 2.5 s only approximately, and a sum
        // slightly below it would otherwise cost an extra frame.
        while (Now() < seconds - 1e-6)
            Frame();
    }
    // The name must belong to an object in the scene that carries the component; the same holds
    // for Zone.
    Torvik::Grabbable& Grabbable(const char* name) {
        return *world.Find(name)->GetComponent<Torvik::Grabbable>();
    }
    Torvik::SnapZone& Zone(const char* name) { return *world.Find(name)->GetComponent<Torvik::SnapZone>(); }
    std::string Held(const Torvik::Grabber* hand) const {
        return hand->HeldGrabbable ? hand->HeldGrabbable->gameObject().name() : "nothing";
    }
    std::string HeldIn(const char* zone) {
        Torvik::SnapZone& z = Zone(zone);
        return z.HeldItem ? z.HeldItem->gameObject().name() : "nothing";
    }
    // Counts the impulses since the start of the run, matched by device ID. The controller of that
    // side must be connected.
    int PulsesOn(C side) const {
        auto device = script.ConnectedDevice(side | C::Controller);
        return static_cast<int>(
            std::count_if(xr.HapticImpulses().begin(), xr.HapticImpulses().end(),
                          [&](const engine::HapticImpulse& p) { return p.deviceId == device->id(); }));
    }
    int Sounds(const std::string& clip) const {
        return static_cast<int>(std::count(soundsSeen.begin(), soundsSeen.end(), clip));
    }

private:
    std::set<int> seenSources;
};

// Compares red, green and blue within a small tolerance and leaves alpha out.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
}

TEST(GrabCourse, ReachesHolstersDrawsThrowsIsPosedAndPullsOnTheSimulatedDevices) {
    CourseRun run;
    Torvik::Grabbable& pistol = run.Grabbable("Pistol");
    // The ring is looked up only after one frame has run, since the pistol makes it for itself
    // from the template.
    run.Frame();
    auto* ring = pistol.GetComponentInChildren<Torvik::RingHelper>();
    ASSERT_NE(ring, nullptr) << "the pistol gave itself a ring from the template";

    // The right hand nears the pistol: the ring takes the right hand's colour, the hand one pulse.
    run.RunUntil(1.55);
    ExpectColor(ring->GetComponent<engine::Text>()->color, kRingRightHandColor);
    EXPECT_FLOAT_EQ(ring->GetComponent<engine::CanvasScaler>()->dynamicPixelsPerUnit,
                    ring->ringSizeGrabbable);
    EXPECT_EQ(run.PulsesOn(C::Right), 1);
    EXPECT_EQ(run.PulsesOn(C::Left), 0);

    // It grips the pistol and carries it to the hip.
    run.RunUntil(1.7);
    ASSERT_EQ(run.Held(run.right), "Pistol");
    EXPECT_EQ(run.Sounds("Pistol Pick Up"), 1);
    // 2.5 s is exactly 180 frames of 1/72 s, so the clock stops on the moment itself. Input due at
    // 2.5 s is applied by the next frame, which is why the pistol is still in the hand here and in
    // the holster one frame later.
    run.RunUntil(2.5);
    ASSERT_EQ(run.Held(run.right), "Pistol");
    ASSERT_EQ(run.HeldIn("Hip Holster"), "nothing");

    // The hand opens in the holster: snapped within the frame, kinematic, switched off, one sound.
    run.Frame();
    ASSERT_EQ(run.HeldIn("Hip Holster"), "Pistol");
    EXPECT_EQ(pistol.transform().parent(), &run.world.Find("Hip Holster")->transform());
    EXPECT_TRUE(pistol.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(pistol.GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(pistol.enabled());
    EXPECT_EQ(run.Sounds("Holster Snap"), 1);

    // Gripping the holster draws the pistol again; it goes back to the hip.
    run.RunUntil(3.0);
    EXPECT_EQ(run.Held(run.right), "Pistol");
    EXPECT_EQ(run.HeldIn("Hip Holster"), "nothing");
    EXPECT_TRUE(pistol.GetComponent<engine::Collider>()->enabled());
    run.RunUntil(4.5);
    EXPECT_EQ(run.HeldIn("Hip Holster"), "Pistol");
    EXPECT_FALSE(run.right->HoldingItem());

    // The left hand draws the knife and throws it: it leaves and flies back into its sheath.
    Torvik::Grabbable& knife = run.Grabbable("Knife");
    // Copied before the throw, as the fixed point from which the flight is measured.
    const Vector3 sheath = run.world.Find("Knife Sheath")->transform().position();
    run.RunUntil(5.6);
    ASSERT_EQ(run.Held(run.left), "Knife");
    float furthest = 0.0f;
    // Steps frame by frame instead of calling RunUntil, because the greatest distance occurs in
    // mid-flight. At the end the knife is back in its sheath and its position would show no throw
    // at all.
    while (run.Now() < 6.8) {
        run.Frame();
        furthest = std::max(furthest, engine::Distance(knife.transform().position(), sheath));
    }
    EXPECT_GT(furthest, 0.3f) << "it flew off";
    EXPECT_EQ(run.HeldIn("Knife Sheath"), "Knife") << "and came back";

    // The door handle poses the right hand on a grip, then the grab takes the handle itself.
    run.RunUntil(7.5);
    ASSERT_EQ(run.Held(run.right), "Dummy Grabbable");
    const engine::Transform* model = run.right->HandsGraphics.get();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->parent(), nullptr);
    // A result of 0 from rfind with start 0 means that the name begins with "Door Grip", so
    // whichever grip was chosen passes.
    EXPECT_EQ(model->parent()->gameObject().name().rfind("Door Grip", 0), 0u)
        << model->parent()->gameObject().name();
    run.RunUntil(7.7);
    EXPECT_EQ(run.Held(run.right), "Door Handle");
    run.RunUntil(8.3);
    EXPECT_EQ(run.Held(run.right), "Dummy Grabbable") << "posed again while the hand stays";
    run.RunUntil(9.0);
    EXPECT_FALSE(run.right->HoldingItem());
    EXPECT_EQ(model->parent(), &run.right->transform()) << "the model is back on the hand";

    // The crank: turned and let go, its wheel spins on and the handle is back on its mount.
    run.RunUntil(10.7);
    // The magnitude ignores the axis and the direction of the turn. The handle's local position
    // near zero then shows that it sits on its mount again, wherever the wheel has turned.
    EXPECT_GT(engine::Magnitude(
                  run.world.Find("Crank Wheel")->GetComponent<engine::Rigidbody>()->angularVelocity()),
              10.0f);
    EXPECT_LT(engine::Magnitude(run.world.Find("Crank Handle")->transform().localPosition()), 0.01f);

    // The right hand points at the far box: it is offered from afar, the curve shows, the grip pulls it in.
    Torvik::Grabbable& far = run.Grabbable("Far Box");
    // Measured before the pull: about 6 units away here, under 0.2 once the box is held, so the
    // box has come to the hand.
    EXPECT_NEAR(engine::Distance(far.transform().position(), run.right->transform().position()), 6.0f, 0.3f);
    run.RunUntil(12.6);
    EXPECT_EQ(run.right->GrabsInTrigger()->ClosestRemoteGrabbable.get(), &far);
    EXPECT_TRUE(far.GetComponent<engine::LineRenderer>()->enabled());
    run.RunUntil(13.4);
    EXPECT_EQ(run.Held(run.right), "Far Box");
    EXPECT_LT(engine::Distance(far.transform().position(), run.right->transform().position()), 0.2f);

    // A magazine from the shelf, which keeps a copy; the spare shelf pulls it out of the hand.
    run.RunUntil(14.1);
    EXPECT_EQ(run.Held(run.left), "Magazine");
    // The original goes to the hand and the shelf keeps the copy, as the "(Clone)" suffix shows.
    // The spare shelf later receives the original.
    EXPECT_EQ(run.HeldIn("Magazine Shelf"), "Magazine(Clone)");
    run.RunUntil(14.9);
    EXPECT_EQ(run.HeldIn("Spare Shelf"), "Magazine");
    EXPECT_FALSE(run.left->HoldingItem());

    run.RunUntil(20.0);
    for (const char* line :
         {"[GRAB COURSE] Pistol grabbed by RightGrabber", "[GRAB COURSE] Hip Holster took Pistol",
          "[GRAB COURSE] Pistol holstered", "[GRAB COURSE] Hip Holster let go of Pistol",
          "[GRAB COURSE] Pistol let go", "[GRAB COURSE] Knife Sheath took Knife",
          "[GRAB COURSE] Spare Shelf took Magazine"})
        EXPECT_TRUE(run.world.log().Contains(line)) << line;
    // No entry of the whole run may be a warning or an error, so a complaint from a stage that
    // otherwise passed still fails the test.
    for (const auto& entry : run.world.log().Entries())
        EXPECT_EQ(entry.type, engine::LogType::Log) << entry.message;
}

// The program plays the course with its own script unless --devices names another.
TEST(GrabCourse, TheProgramPlaysItsOwnScriptUnlessDevicesReplaceIt) {
    testsupport::TempDirectory dir("grab-course");
    ArenaOptions options;
    options.scene = kGrabCourseSceneName;
    options.json = true;
    options.prefsFile = dir.path() / "prefs.json";
    std::ostringstream out, err;
    ASSERT_EQ(ArenaRunner().Run(options, out, err), 0) << err.str();
    // The log is not printed in this run, so the whole output parses as one JSON document.
    const auto played = nlohmann::json::parse(out.str());
    EXPECT_NEAR(played["simulatedSeconds"].get<double>(), 20.0, 1e-4);
    const auto& course = played["grabCourse"];
    EXPECT_EQ(course["rightHandTook"], nlohmann::json({"Pistol", "Pistol", "Dummy Grabbable", "Door Handle",
                                                       "Dummy Grabbable", "Far Box"}));
    EXPECT_EQ(course["leftHandTook"], nlohmann::json({"Knife", "Crank Handle", "Magazine"}));
    EXPECT_EQ(course["snaps"]["Hip Holster"], 2);
    EXPECT_EQ(course["snaps"]["Knife Sheath"], 2);
    EXPECT_GT(course["crankSpin"].get<double>(), 10.0);
    EXPECT_EQ(played["log"]["error"], 0);
    EXPECT_EQ(played["log"]["warning"], 0);

    const fs::path still = dir.path() / "still.json";
    // The replacement only reports that the headset is worn. With no input for the hands, nothing
    // is grabbed and the hip holster counts no snap, which shows that the named file took the
    // place of the course's script.
    std::ofstream(still)
        << R"({"frames": [{"t": 0, "device": "Headset", "feature": "userPresence", "value": true}]})";
    options.devicesFile = still;
    std::ostringstream quietOut, quietErr;
    ASSERT_EQ(ArenaRunner().Run(options, quietOut, quietErr), 0) << quietErr.str();
    const auto stood = nlohmann::json::parse(quietOut.str())["grabCourse"];
    EXPECT_TRUE(stood["rightHandTook"].empty());
    EXPECT_TRUE(stood["leftHandTook"].empty());
    EXPECT_EQ(stood["snaps"]["Hip Holster"], 0);
}

}  // namespace
}  // namespace game
