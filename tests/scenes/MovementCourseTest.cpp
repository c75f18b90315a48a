/*
 * Plays the movement course from its device script and checks what the player's body, hands and
 * platforms do at given seconds of the run. CourseRun loads the scene, looks up the rig's
 * components once and advances the world frame by frame. The first test takes a single run through
 * ferry, wall, lift, grapple and fall, so each section starts from the state the one before it
 * left. The second test plays the same scene through ArenaRunner and judges it by its printed log
 * alone, first with the course's own script and then with a script that merely puts the headset
 * on.
 */
#include "scenes/MovementCourseScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "player/GrappleShot.h"
#include "player/MovingPlatform.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerGravity.h"
#include "player/PlayerMovingPlatformSupport.h"
#include "player/SmoothLocomotion.h"
#include "scenes/ArenaRunner.h"
#include "scenes/MovementCourseOperator.h"
#include "support/DeviceScriptWorld.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::Vector3;
using namespace movement_course;

// The course as the program plays it: its own device script on the simulated devices, frame by frame.
struct CourseRun : testsupport::DeviceScriptWorld {
    // These pointers refer to objects inside the world. The constructor fills them once, so they
    // hold for the scene loaded there and not for one loaded later.
    engine::GameObject* root = nullptr;
    engine::CharacterController* body = nullptr;
    Torvik::Grabber* left = nullptr;
    Torvik::Grabber* right = nullptr;
    Torvik::PlayerClimbing* climbing = nullptr;
    Torvik::PlayerMovingPlatformSupport* support = nullptr;
    Torvik::PlayerGravity* gravity = nullptr;
    Torvik::SmoothLocomotion* locomotion = nullptr;

    // The scene has to be registered before LoadNow can find it by name, and the lookups need it
    // loaded. A constructor cannot use the ASSERT macros, which return from the function, so a
    // failed load is reported with EXPECT.
    CourseRun() : DeviceScriptWorld(MovementCourseScriptPath()) {
        RegisterMovementCourseScene();
        EXPECT_TRUE(world.scenes().LoadNow(kMovementCourseSceneName));
        root = world.FindWithTag("Player");
        body = root->GetComponent<engine::CharacterController>();
        left = world.Find("LeftPhysicalGrabber")->GetComponent<Torvik::Grabber>();
        right = world.Find("RightPhysicalGrabber")->GetComponent<Torvik::Grabber>();
        climbing = root->GetComponent<Torvik::PlayerClimbing>();
        support = root->GetComponent<Torvik::PlayerMovingPlatformSupport>();
        gravity = root->GetComponent<Torvik::PlayerGravity>();
        locomotion = root->GetComponent<Torvik::SmoothLocomotion>();
    }
    // Plays on until the given second of the run (never past the course's length).
    void RunUntil(double seconds) {
        // The second argument is the length of the whole course in frames, which caps the run
        // however late a second is asked for.
        DeviceScriptWorld::RunUntil(seconds,
                                    static_cast<int>(MovementCourseOperator::kCourseSeconds * kRate));
    }
    engine::GameObject& Object(const char* name) { return *world.Find(name); }
    Vector3 RootPosition() const { return root->transform().position(); }
    // The bottom of the body's capsule.
    float Feet() const { return RootPosition().y + body->center().y - body->height() * 0.5f; }
    // An empty hand gives the word nothing, so a failed check can print what the hand held without
    // following a null reference.
    std::string Held(const Torvik::Grabber* hand) const {
        return hand->HeldGrabbable ? hand->HeldGrabbable->gameObject().name() : "nothing";
    }
    std::string Platform() const {
        return support->CurrentPlatform ? support->CurrentPlatform->gameObject().name() : "none";
    }
};

// The seconds below are moments of the device script. When the script's timing changes, these
// checkpoints have to move with it.
TEST(MovementCourse, RidesClimbsRidesStepsOffGrapplesHangsAndFallsOnTheSimulatedDevices) {
    CourseRun run;
    ASSERT_NE(run.root, nullptr);
    ASSERT_NE(run.climbing, nullptr);
    // Riding the lift changes the rig's parent, so the first one is kept for the check after
    // stepping off. Comparing with it works whether the rig starts under an object or at the top
    // level.
    const engine::Transform* startParent = run.root->transform().parent();

    // The ferry carries the player to the foot of the wall, moved with it frame by frame.
    engine::GameObject& ferry = run.Object("Ferry");
    run.RunUntil(1.0);
    EXPECT_EQ(run.Platform(), "Ferry");
    // The worst frame is kept, not the last one: a player who trails the ferry while it moves and
    // catches up at the dock would pass a check made at the end.
    float largestLag = 0.0f;
    while (run.Now() < 6.7) {
        run.Frame();
        const Vector3 onDeck = run.RootPosition() - ferry.transform().position();
        // Subtracting the ferry's position leaves the place on the deck. If the player should
        // stand at 0.5 and is found at 0.47, the lag of that frame is 0.03, within the 0.05
        // allowed.
        largestLag = std::max(largestLag, std::fabs(onDeck.z - kPlayerOnFerry));
    }
    EXPECT_LT(largestLag, 0.05f);
    EXPECT_NEAR(run.RootPosition().z, kFerryDock.z + kPlayerOnFerry, 0.05f);

    // Up the rungs and over the top onto ledge A, walking and gravity off on the way.
    bool climbed = false, walkedWhileClimbing = false, fellWhileClimbing = false;
    float lowestFeetOnTheWall = 99.0f;
    while (run.Now() < 11.85) {
        run.Frame();
        // Frames without a grip are skipped, since walking and gravity are rightly on before the
        // first rung and after the last.
        if (!run.climbing->GrippingClimbable) continue;
        climbed = true;
        // The flags stay set once raised, so a single frame of walking or gravity during a grip
        // fails the test.
        walkedWhileClimbing = walkedWhileClimbing || run.locomotion->UpdateMovement;
        fellWhileClimbing = fellWhileClimbing || run.gravity->GravityEnabled;
        if (run.RootPosition().z < kWallFace) lowestFeetOnTheWall = std::min(lowestFeetOnTheWall, run.Feet());
    }
    // Without this check the two below would pass for a player who never touched the wall.
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(walkedWhileClimbing);
    EXPECT_FALSE(fellWhileClimbing);
    // The extra time after the loop lets the climb end and the body settle on the ledge before its
    // state is read.
    run.RunUntil(12.5);
    EXPECT_FALSE(run.climbing->GrippingClimbable);
    EXPECT_TRUE(run.locomotion->UpdateMovement);
    EXPECT_TRUE(run.gravity->GravityEnabled);
    EXPECT_GT(run.RootPosition().z, kWallFace + 0.3f) << "over the edge";
    EXPECT_NEAR(run.Feet(), kLedgeTop, 0.05f) << "standing on ledge A";
    // Every hand that joined the climb must also have left it, or the count would stay above zero.
    EXPECT_EQ(run.climbing->ClimberCount(), 0);

    // The box taken on ledge A stays with its hand while the arms walk onto the lift and it rides.
    run.RunUntil(13.2);
    Torvik::Grabbable& box = *run.Object("Carry Box").GetComponent<Torvik::Grabbable>();
    // The rest of this section follows the box in the left hand, so the test stops here if the
    // hand holds something else.
    ASSERT_EQ(run.left->HeldGrabbable.get(), &box) << run.Held(run.left);
    // The box's place is stored in the hand's own axes. Turned back into world space on a later
    // frame, it tells where the box should be after the hand has moved or turned.
    const Vector3 boxInHand = run.left->transform().InverseTransformPoint(box.transform().position());
    engine::GameObject& lift = run.Object("Lift");
    float largestGap = 0.0f;
    bool rodeParented = false;
    while (run.Now() < 21.0) {
        run.Frame();
        const Vector3 pose = run.left->transform().TransformPoint(boxInHand);
        largestGap = std::max(largestGap, engine::Distance(box.transform().position(), pose));
        // The window lies inside the ride. Boarding and stepping off fall outside it, where the
        // parent may be either one.
        if (run.Now() > 17.8 && run.Now() < 20.5) {
            rodeParented = rodeParented || run.root->transform().parent() == &lift.transform();
            EXPECT_EQ(run.root->transform().parent(), &lift.transform()) << "at " << run.Now();
        }
    }
    // Shows that the window held at least one frame on the lift, as the check inside the loop says
    // nothing if no frame falls into it.
    EXPECT_TRUE(rodeParented);
    EXPECT_EQ(run.left->HeldGrabbable.get(), &box) << "carried all the way";
    EXPECT_LT(largestGap, 0.05f);
    EXPECT_NEAR(run.RootPosition().z - lift.transform().position().z, 0.0f, 0.15f)
        << "rode on the lift's deck";
    EXPECT_NEAR(lift.transform().position().z, kLiftDockB.z, 0.05f);

    // Walked off onto ledge B: the rig is back under the parent it had at start.
    run.RunUntil(23.0);
    EXPECT_EQ(run.root->transform().parent(), startParent);
    EXPECT_EQ(run.Platform(), "none");
    EXPECT_GT(run.RootPosition().z, kLedgeBStart + 0.3f);
    EXPECT_NEAR(run.Feet(), kLedgeTop, 0.05f);

    // The grapple, fired at ledge C overhead, reels the player off ledge B and hangs it from the hook.
    run.RunUntil(24.4);
    auto* grapple = run.Object("Grapple Gun").GetComponent<Torvik::GrappleShot>();
    EXPECT_EQ(run.Held(run.right), "Grapple Gun");
    EXPECT_TRUE(grapple->ValidTarget());
    // The marker hangs under the object that was hit, so its parent shows that the shot found
    // ledge C and nothing in front of it.
    EXPECT_EQ(run.Object("Hook Marker").transform().parent(), &run.Object("Ledge C").transform());
    run.RunUntil(27.0);
    EXPECT_TRUE(grapple->HangingFromHook());
    // Hanging counts as a climbing grip, which is why gravity is off here although the player
    // stands on nothing.
    EXPECT_TRUE(run.climbing->GrippingClimbable);
    EXPECT_FALSE(run.gravity->GravityEnabled);
    const Vector3 hanging = run.RootPosition();
    // The player must be past the far edge of ledge B. Otherwise the later fall would end on the
    // ledge and not at height zero.
    EXPECT_GT(hanging.z, kLedgeBStart + kLedgeBDepth) << "beyond ledge B, over the floor";
    EXPECT_GT(run.Feet(), kLedgeTop) << "above ledge B's top";
    // In these 0.45 seconds a free fall at 9.81 m/s² would cover about 1 m, so a limit of 1 cm
    // clearly tells hanging from falling.
    run.RunUntil(27.45);
    EXPECT_NEAR(engine::Distance(run.RootPosition(), hanging), 0.0f, 0.01f) << "hangs still";

    // Let go: the player falls to the floor.
    run.RunUntil(27.6);
    EXPECT_FALSE(grapple->Grappling());
    EXPECT_TRUE(run.gravity->GravityEnabled);
    run.RunUntil(29.0);
    EXPECT_NEAR(run.Feet(), 0.0f, 0.05f) << "on the floor";
    EXPECT_NEAR(run.RootPosition().z, hanging.z, 0.05f) << "straight down";

    // Plays the rest of the script as well, so that errors logged after the fall are caught too.
    run.RunUntil(MovementCourseOperator::kCourseSeconds);
    for (const auto& entry : run.world.log().Entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

// The program plays the course with its own script unless --devices names another.
TEST(MovementCourse, TheProgramPlaysItsOwnScriptAndLogsTheCourseUnlessDevicesReplaceIt) {
    testsupport::TempDirectory dir("movement-course");
    ArenaOptions options;
    options.scene = kMovementCourseSceneName;
    options.printLog = true;
    // The preferences go to the temporary directory, which keeps this run apart from any other.
    options.prefsFile = dir.path() / "prefs.json";
    std::ostringstream out, err;
    ASSERT_EQ(ArenaRunner().Run(options, out, err), 0) << err.str();
    const std::string played = out.str();
    EXPECT_NE(played.find("simulated seconds: 40"), std::string::npos) << played;
    const char* const expected[] = {
        "[COURSE] On Ferry",
        "[COURSE] Height offset 0.000 m",
        "[COURSE] Climbing",
        "[COURSE] Climbing ended",
        "[COURSE] Left hand took Carry Box",
        "[COURSE] Rig rides on Lift",
        "[COURSE] Rig back under its start parent",
        "[COURSE] Right hand took Grapple Gun",
        "[COURSE] Grapple fired",
        "[COURSE] Hanging from the grapple",
        "[COURSE] Grapple dropped",
        "[COURSE] Left hand took Hand Jet",
        "[COURSE] Jet on",
        "[COURSE] Jet off",
        "[COURSE] Zipline running",
        "[COURSE] Statues scaled to 2.00",
        "[COURSE] Height offset -0.100 m",
        "[COURSE] 40 s: rig at",
    };
    // Each search begins at the previous match, which is what makes the list check the order and
    // not just the presence of the lines.
    size_t from = 0;
    for (const char* line : expected) {
        const size_t at = played.find(line, from);
        EXPECT_NE(at, std::string::npos) << "missing, or out of order: " << line;
        // A missing line leaves the start where it was, so the remaining lines are still searched
        // for and each reports its own failure.
        if (at != std::string::npos) from = at;
    }
    // The bracketed prefix belongs to the search text: without it, the line for second 4 would
    // also be found inside the one for second 14.
    for (int second = 1; second <= 40; ++second)
        EXPECT_NE(played.find("[COURSE] " + std::to_string(second) + " s: rig at"), std::string::npos)
            << second;
    EXPECT_EQ(err.str(), "");

    const fs::path still = dir.path() / "still.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream(still)
        << R"({"frames": [{"t": 0, "device": "Headset", "feature": "userPresence", "value": true}]})";
    // Scene, preferences and log setting stay as they were, so any difference in the output comes
    // from the devices.
    options.devicesFile = still;
    std::ostringstream quietOut, quietErr;
    ASSERT_EQ(ArenaRunner().Run(options, quietOut, quietErr), 0) << quietErr.str();
    const std::string stood = quietOut.str();
    EXPECT_NE(stood.find("[COURSE] On Ferry"), std::string::npos) << "the ferry still carries the player";
    // This text also begins the line for the end of a climb, so its absence rules out both.
    EXPECT_EQ(stood.find("[COURSE] Climbing"), std::string::npos);
    EXPECT_EQ(stood.find("[COURSE] Grapple fired"), std::string::npos);
}

}  // namespace
}  // namespace game
