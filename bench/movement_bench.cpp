// Frame cost of the player rig with climbing, platform support, height calibration, arm swing and
// the held movement tools, while it climbs a moving hold and while it rides a moving platform,
// beside the bare player rig standing in the same scene, in the same run.
//
// Each scene: a floor, a wall with a hold that moves up and down, a platform shuttling back and
// forth, on the default simulated devices with the headset worn (72 Hz frames, one physics step
// each; both rigs with the physical hands every scene's rig has, which grab in place of the anchors).
// BM_ClimbingFrame: the right hand hangs from the moving hold, the left holds the hand jet
// (its trigger resting). BM_RidingFrame: the rig stands on the platform with the grapple in the
// right hand (aiming every frame) and the jet in the left. The bare rig of the same run stands on
// the floor before the wall, holding nothing. "frame_us" is one World::Step of the equipped rig's
// scene, "bare_us" one of the bare rig's, "ratio" frame_us / bare_us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "input/MoveToWaypoint.h"
#include "input/Waypoint.h"
#include "player/ArmSwingLocomotion.h"
#include "player/CalibratePlayerHeight.h"
#include "player/Climbable.h"
#include "player/GrappleShot.h"
#include "player/HandJet.h"
#include "player/MovingPlatform.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerMovingPlatformSupport.h"
#include "player/TorvikPlayerController.h"
#include "scenes/DeviceScript.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 72.0f;
constexpr int kGround = 8;
constexpr int kWarmUpFrames = 2 * 72;
constexpr int kBlock = 4 * 72;
// With climbing on the rig the body hangs below the root: standing, the root is this high.
constexpr float kRootAboveFeet = 1.1f;
const Vector3 kRightHand(0.15f, 1.6f, 0.3f);  // tracking space
const Vector3 kLeftHand(-0.25f, 1.0f, 0.2f);

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Moves its object up and down about where it started.
class Bob : public Behaviour {
public:
    void Start() override { home = transform().position(); }
    void Update() override {
        transform().SetPosition(home + Vector3(0.0f, 0.2f * std::sin(3.0f * Time::time()), 0.0f));
    }

private:
    Vector3 home{0.0f};
};

enum class Activity { Standing, Climbing, Riding };

// A held tool (no collider: it never meets the body) in a hand from the start.
template <class Tool>
Tool& HeldTool(World& world, const char* name, Torvik::Grabber& hand) {
    GameObject& tool = world.CreateGameObject(name, &hand.transform());
    auto& grabbable = tool.AddComponent<Torvik::Grabbable>();
    grabbable.GrabPhysics = Torvik::GrabPhysics::None;
    hand.EquipGrabbableOnStart = &grabbable;
    return tool.AddComponent<Tool>();
}

struct BenchScene {
    World world;
    game::DeviceScript devices;
    game::PlayerRig rig;

    explicit BenchScene(Activity activity) {
        auto& xr = world.Service<XRDevices>();
        xr.SetDisplayRefreshRate(72.0f);
        xr.AddInputSubsystem();
        world.SetFixedDeltaTime(kFrame);
        devices.Connect(xr);
        Wear();
        world.Build([&] { Build(activity); });
        for (int i = 0; i < kWarmUpFrames; ++i)
            world.Step(kFrame);
        if (activity == Activity::Climbing) Grip();
        for (int i = 0; i < 10; ++i)
            world.Step(kFrame);
    }

    void Wear() {
        using C = InputDeviceCharacteristics;
        auto head = devices.ConnectedDevice(C::HeadMounted);
        head->SetFeatureValue(CommonUsages::userPresence, true);
        head->SetFeatureValue(CommonUsages::devicePosition, Vector3(0.0f, 1.65f, 0.0f));
        auto right = devices.ConnectedDevice(C::Right | C::Controller);
        auto left = devices.ConnectedDevice(C::Left | C::Controller);
        right->SetFeatureValue(CommonUsages::devicePosition, kRightHand);
        left->SetFeatureValue(CommonUsages::devicePosition, kLeftHand);
        // Both grips closed: the equipped hands keep what they hold, the bare ones find nothing.
        right->SetFeatureValue(CommonUsages::grip, 1.0f);
        left->SetFeatureValue(CommonUsages::grip, 1.0f);
    }

    void Build(Activity activity) {
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        game::StaticBox(world, "Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(30.0f, 1.0f, 30.0f), kGround);
        game::StaticBox(world, "Wall", Vector3(0.0f, 2.0f, 4.5f), Vector3(4.0f, 4.0f, 1.0f), kGround);
        BuildShuttle();
        game::PlayerRigSettings settings;
        settings.groundLayers = 1 << kGround;
        settings.position = activity == Activity::Riding ? Vector3(6.0f, 0.1f + kRootAboveFeet, 0.0f)
                                                         : Vector3(0.0f, kRootAboveFeet, 3.55f);
        rig = game::BuildPlayerRig(world, settings);
        if (activity == Activity::Standing) return;
        Equip(activity);
    }

    void BuildShuttle() {
        GameObject& deck = world.CreateGameObject("Platform");
        deck.SetLayer(kGround);
        deck.transform().SetPosition(Vector3(6.0f, 0.05f, 0.0f));
        deck.AddComponent<BoxCollider>().SetSize(Vector3(1.6f, 0.1f, 1.6f));
        auto& body = deck.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        deck.AddComponent<Torvik::MovingPlatform>();
        auto& a = world.CreateGameObject("A").AddComponent<Torvik::Waypoint>();
        a.transform().SetPosition(Vector3(6.0f, 0.05f, 0.0f));
        auto& b = world.CreateGameObject("B").AddComponent<Torvik::Waypoint>();
        b.transform().SetPosition(Vector3(6.0f, 0.05f, -4.0f));
        a.Destination = &b;
        b.Destination = &a;
        auto& mover = deck.AddComponent<Torvik::MoveToWaypoint>();
        mover.Destination = &b;
        mover.MoveInUpdate = false;
    }

    void Equip(Activity activity) {
        GameObject& root = *rig.root;
        auto& climbing = root.AddComponent<Torvik::PlayerClimbing>();
        climbing.LeftControllerTransform = &rig.left.anchor->transform();
        climbing.RightControllerTransform = &rig.right.anchor->transform();
        root.AddComponent<Torvik::PlayerMovingPlatformSupport>().GroundedLayers = 1 << kGround;
        root.AddComponent<Torvik::CalibratePlayerHeight>().PlayerController = rig.player;
        root.AddComponent<Torvik::ArmSwingLocomotion>();
        HeldTool<Torvik::HandJet>(world, "Jet", *rig.left.activeGrab());
        if (activity == Activity::Climbing) {
            GameObject& hold = world.CreateGameObject("Moving Hold");
            hold.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.04f, 0.08f));
            hold.AddComponent<Torvik::Climbable>();
            hold.AddComponent<Bob>();
            return;
        }
        auto& grapple = HeldTool<Torvik::GrappleShot>(world, "Gun", *rig.right.activeGrab());
        grapple.GrappleLayers = 1 << kGround;
        grapple.MuzzleTransform = &grapple.transform();
        grapple.HitTargetPrefab = &world.CreateGameObject("Marker").transform();
    }

    // The right hand takes the hold where the hand is.
    void Grip() {
        GameObject* hold = world.Find("Moving Hold");
        Torvik::Grabber& hand = *rig.right.activeGrab();
        hold->transform().SetPosition(hand.transform().position());
        hand.GrabGrabbable(hold->GetComponent<Torvik::Grabbable>());
    }

    // Whether the equipped rig does what it is timed doing.
    bool Busy(Activity activity) const {
        const auto* climbing = rig.root->GetComponent<Torvik::PlayerClimbing>();
        const auto* support = rig.root->GetComponent<Torvik::PlayerMovingPlatformSupport>();
        if (activity == Activity::Climbing) return climbing && climbing->GrippingClimbable;
        return support && support->CurrentPlatform && rig.root->transform().parent();
    }

    double TimeBlock() {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            world.Step(kFrame);
        return Micros(Clock::now() - t0);
    }
};

// The equipped rig's scene and the bare rig's, built and timed one after the other in each round.
void TimeAgainstTheBareRig(benchmark::State& state, Activity activity) {
    double frameUs = 0, bareUs = 0;
    long blocks = 0;
    bool busy = true;
    for (auto _ : state) {
        {
            BenchScene equipped(activity);
            frameUs += equipped.TimeBlock();
            busy = busy && equipped.Busy(activity);
        }
        {
            BenchScene bare(Activity::Standing);
            bareUs += bare.TimeBlock();
        }
        ++blocks;
    }
    const double perFrame = frameUs / static_cast<double>(blocks * kBlock);
    const double perBare = bareUs / static_cast<double>(blocks * kBlock);
    state.counters["frame_us"] = perFrame;
    state.counters["bare_us"] = perBare;
    state.counters["ratio"] = perBare > 0 ? perFrame / perBare : 0;
    state.counters["busy"] = busy ? 1 : 0;  // climbing or riding to the end of every timed block
}

void BM_ClimbingFrame(benchmark::State& state) {
    TimeAgainstTheBareRig(state, Activity::Climbing);
}
BENCHMARK(BM_ClimbingFrame)->Unit(benchmark::kMillisecond);

void BM_RidingFrame(benchmark::State& state) {
    TimeAgainstTheBareRig(state, Activity::Riding);
}
BENCHMARK(BM_RidingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
