// What the grab indicators, feedback, snap zones and remote grabbers add to a frame: two hands
// moving among 100 spinning grabbables, each with a ring, haptics and a material highlight, 20 snap
// zones over them and a sphere-casting remote grabber on each hand, beside the same scene without
// those components, timed in turn in the same run. And a remote grabber's cast beside the bare sphere cast
// of the same ray.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableHaptics.h"
#include "grab/GrabbableHighlightMaterial.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/RemoteGrabber.h"
#include "grab/RingHelper.h"
#include "grab/SnapZone.h"
#include "input/InputBridge.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

// Two benchmarks share the grid layout and the constants. BM_IndicatorFrame has TimeFrames build
// an IndicatorFrame, run it through a warm-up and then time a fixed number of frames, once for
// each setting of the indicators flag per iteration. BM_RemoteCast builds a single CastScene and,
// in each iteration, times a direct Physics::SphereCast and then a direct call of the remote
// grabber's Update. Both hand the library their own measured seconds, so building and tearing down
// scenes stays out of the reported time.
constexpr float kFrame = 1.0f / 72.0f;
constexpr int kWarmUpFrames = 72;
constexpr int kGrabbables = 100;
constexpr int kZones = 20;
constexpr float kBoxSize = 0.1f;
// Centres 0.3 apart keep neighbours from touching as they spin: the corners of a 0.1 box reach
// about 0.071 from its vertical axis.
constexpr float kSpacing = 0.3f;
constexpr float kSpin = 2.0f;  // rad/s: keeps every body awake
const Vector3 kRightHome(0.6f, 1.2f, 0.0f);
const Vector3 kLeftHome(-0.6f, 1.2f, 0.0f);

// A 10 x 10 grid on a table in front of the head.
Vector3 GridPosition(int i) {
    // The remainder picks the column and the quotient the row: i = 37 is column 7, row 3, so x =
    // -1.35 + 2.1 = 0.75 and z = 0.3 + 0.9 = 1.2. Columns run from -1.35 to 1.35, centred on x =
    // 0.
    return Vector3(-1.35f + kSpacing * static_cast<float>(i % 10), 1.0f,
                   0.3f + kSpacing * static_cast<float>(i / 10));
}

// The offset swings 0.5 sideways, 0.1 vertically at twice the rate, and between 0.2 and 2.2 in
// depth. Hand height thus runs from 1.1 to 1.3: a trigger of radius 0.15 dips to 0.95 at the
// lowest, among boxes whose tops are at 1.05, and clears them at the highest, so grabbables keep
// entering and leaving it.
Vector3 HandAt(const Vector3& home, float t, float phase) {
    return home + Vector3(0.5f * std::cos(1.5f * t + phase), 0.1f * std::sin(3.0f * t + phase),
                          1.2f + 1.0f * std::sin(1.5f * t + phase));
}

struct IndicatorFrame {
    World world;
    // Set while the world is built and not owned here; Frame dereferences both without a check.
    Torvik::Grabber* right = nullptr;
    Torvik::Grabber* left = nullptr;
    std::shared_ptr<Material> standard = Material::Create("Standard");
    std::shared_ptr<Material> glow = Material::Create("Glow");
    float t = 0.0f;

    explicit IndicatorFrame(bool indicators) {
        // Matches the step length passed to Step, so a frame carries one physics step rather than
        // a varying number.
        world.SetFixedDeltaTime(kFrame);
        world.Build([&] {
            auto& bridge = world.CreateGameObject("Bridge").AddComponent<Torvik::InputBridge>();
            bridge.InputSource = Torvik::XRInputSource::None;
            bridge.CheckFixedDeltaTime = false;
            GameObject& head = world.CreateGameObject("Head");
            head.SetTag("MainCamera");
            head.transform().SetPosition(Vector3(0, 1.6f, -0.5f));
            right = &MakeHand(Torvik::ControllerHand::Right, kRightHome, indicators);
            left = &MakeHand(Torvik::ControllerHand::Left, kLeftHome, indicators);
            for (int i = 0; i < kGrabbables; ++i)
                MakeGrabbable(GridPosition(i), indicators);
            // Steps of five put the zones over grabbables 0, 5, ... 95, which are columns 0 and 5
            // of all ten rows.
            for (int i = 0; i < kZones; ++i)
                MakeZone(GridPosition(i * 5), indicators);
        });
        world.Step(kFrame);
    }

    // Both variants get the body, trigger, collector and grabber; only the remote grabber depends
    // on the flag, so the hand's basic cost cancels out of the comparison.
    Torvik::Grabber& MakeHand(Torvik::ControllerHand side, const Vector3& at, bool indicators) {
        GameObject& go =
            world.CreateGameObject(side == Torvik::ControllerHand::Right ? "RightHand" : "LeftHand");
        go.SetLayer(2);
        go.transform().SetPosition(at);
        auto& body = go.AddComponent<Rigidbody>();
        // Frame places the hand through its transform, so the body must not be driven by forces or
        // gravity.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        auto& trigger = go.AddComponent<SphereCollider>();
        trigger.SetRadius(0.15f);
        trigger.SetIsTrigger(true);
        auto& collector = go.AddComponent<Torvik::GrabbablesInTrigger>();
        auto& grabber = go.AddComponent<Torvik::Grabber>();
        grabber.HandSide = side;
        if (indicators) {
            // Parented to the hand, so the cast origin follows it at 0.2 ahead without any work in
            // Frame.
            GameObject& pointer = world.CreateGameObject("Remote Grabber", &go.transform());
            pointer.transform().SetLocalPosition(Vector3(0, 0, 0.2f));
            auto& remote = pointer.AddComponent<Torvik::RemoteGrabber>();
            remote.PhysicsCheckType = Torvik::RemoteGrabPhysicsCheck::Spherecast;
            remote.SphereCastRadius = 0.05f;
            remote.ParentGrabber = &collector;
        }
        return grabber;
    }

    void MakeGrabbable(const Vector3& at, bool indicators) {
        GameObject& go = world.CreateGameObject("Grabbable");
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(Vector3(kBoxSize));
        auto& body = go.AddComponent<Rigidbody>();
        // Without gravity the box hangs at its grid place, and without angular drag its spin does
        // not fade, so the load stays alike from the first timed frame to the last.
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetAngularVelocity(Vector3(0, kSpin, 0));
        go.AddComponent<MeshRenderer>().SetSharedMaterial(standard);
        auto& grabbable = go.AddComponent<Torvik::Grabbable>();
        grabbable.RemoteGrabbable = true;
        grabbable.RemoteGrabDistance = 5.0f;
        // Everything above is common to both scenes; a component added below this line counts
        // towards the measured difference, one added above it does not.
        if (!indicators) return;
        go.AddComponent<Torvik::GrabbableHaptics>();
        go.AddComponent<Torvik::GrabbableHighlightMaterial>().HighlightMaterials = {glow};
        GameObject& ring = world.CreateGameObject("Ring Helper", &go.transform());
        ring.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        ring.AddComponent<CanvasScaler>();
        ring.AddComponent<Text>();
        ring.AddComponent<Torvik::RingHelper>();
    }

    // A zone over a grabbable of the grid, so its search always has candidates.
    void MakeZone(const Vector3& at, bool indicators) {
        GameObject& go = world.CreateGameObject("Zone");
        go.transform().SetPosition(at);
        auto& volume = go.AddComponent<BoxCollider>();
        volume.SetIsTrigger(true);
        // The half size of 0.25 is more than the 0.229 at which a neighbour's corner comes
        // closest, so adjacent boxes brush the volume as they turn.
        volume.SetSize(Vector3(0.5f));
        // The bare scene keeps the trigger volume, so its physics overlaps are paid on both sides
        // and only the collector and snap zone differ.
        if (!indicators) return;
        go.AddComponent<Torvik::GrabbablesInTrigger>();
        go.AddComponent<Torvik::SnapZone>();
    }

    // Hands move before the step so that the step works on the new positions. Time advances by the
    // constant frame length, not the clock, so both scenes follow the same hand path.
    void Frame() {
        t += kFrame;
        right->transform().SetPosition(HandAt(kRightHome, t, 0.0f));
        // Half a turn of phase negates each offset from the centre of the swing: when the right
        // hand is at depth 1.2 + 0.8, the left is at 1.2 - 0.8.
        left->transform().SetPosition(HandAt(kLeftHome, t, 3.14159f));
        world.Step(kFrame);
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One world at a time: each round builds the scene without the components, times its frames and
// tears it down, then does the same with them.
double TimeFrames(bool indicators, int frames) {
    IndicatorFrame scene(indicators);
    for (int i = 0; i < kWarmUpFrames; ++i)
        scene.Frame();
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        scene.Frame();
    // The clock is read before the scene is destroyed at return, so teardown is not timed.
    return Seconds(Clock::now() - start);
}

void BM_IndicatorFrame(benchmark::State& state) {
    constexpr int kFramesPerRound = 360;
    double withTime = 0.0, withoutTime = 0.0;
    for (auto _ : state) {
        // Both variants run within each iteration, so slow drift in machine speed falls on both
        // sides of the ratio.
        const double without = TimeFrames(false, kFramesPerRound);
        const double with = TimeFrames(true, kFramesPerRound);
        withoutTime += without;
        withTime += with;
        // Only the scene with the components is reported as the benchmark's time, per frame; the
        // bare scene shows up in the counters alone.
        state.SetIterationTime(with / kFramesPerRound);
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRound;
    state.counters["with_us"] = 1e6 * withTime / frames;
    state.counters["without_us"] = 1e6 * withoutTime / frames;
    state.counters["ratio"] = withTime / withoutTime;
}

// The count is fixed because each iteration builds two worlds and steps each through 432 frames;
// five iterations give 1800 timed frames per variant.
BENCHMARK(BM_IndicatorFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- one cast

// A remote grabber aimed along a row of grabbables, 20 m of sweep, and the bare cast of that ray.
struct CastScene {
    World world;
    Torvik::RemoteGrabber* remote = nullptr;

    CastScene() {
        world.Build([&] {
            GameObject& hand = world.CreateGameObject("Hand");
            auto& collector = hand.AddComponent<Torvik::GrabbablesInTrigger>();
            for (int i = 0; i < kGrabbables; ++i) {
                GameObject& go = world.CreateGameObject("Grabbable");
                go.transform().SetPosition(GridPosition(i));
                go.AddComponent<BoxCollider>().SetSize(Vector3(kBoxSize));
                go.AddComponent<Torvik::Grabbable>().RemoteGrabbable = true;
            }
            GameObject& pointer = world.CreateGameObject("Remote Grabber");
            // Starts 1 m before grabbable 4, at (-0.15, 1.0, -0.7), level with the box centres, so
            // the sweep runs along grabbables 4, 14, ... 94.
            pointer.transform().SetPosition(GridPosition(4) - Vector3(0, 0, 1));
            remote = &pointer.AddComponent<Torvik::RemoteGrabber>();
            remote->PhysicsCheckType = Torvik::RemoteGrabPhysicsCheck::Spherecast;
            remote->ParentGrabber = &collector;
        });
        world.Step(kFrame);
    }
};

void BM_RemoteCast(benchmark::State& state) {
    CastScene scene;
    Torvik::RemoteGrabber& remote = *scene.remote;
    // Read once, since nothing in the loop moves the pointer.
    const Vector3 origin = remote.transform().position();
    const Vector3 direction = remote.transform().forward();
    double castTime = 0.0, bareTime = 0.0;
    bool hit = false;
    for (auto _ : state) {
        auto start = Clock::now();
        RaycastHit bare;
        // Takes radius and length from the grabber itself, so both sides sweep the same volume
        // even if its defaults change.
        hit = Physics::SphereCast(origin, remote.SphereCastRadius, direction, bare, remote.SphereCastLength);
        benchmark::DoNotOptimize(bare);
        auto middle = Clock::now();
        // Called directly rather than through World::Step, so the time holds this component's work
        // and no other part of a frame.
        remote.Update();
        auto end = Clock::now();
        bareTime += Seconds(middle - start);
        castTime += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - middle));
    }
    const double casts = static_cast<double>(state.iterations());
    state.counters["grabber_us"] = 1e6 * castTime / casts;
    state.counters["bare_us"] = 1e6 * bareTime / casts;
    state.counters["ratio"] = castTime / bareTime;
    // Reflects the last iteration: 1 only if the bare cast hit and the grabber holds a collider. A
    // 0 means the ratio did not compare two hits.
    state.counters["hit"] = hit && remote.LastHitCollider() ? 1.0 : 0.0;
}

BENCHMARK(BM_RemoteCast)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
