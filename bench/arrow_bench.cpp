// 100 arrows loosed in one volley and in flight, beside the bare Bullet step of the same 100 bodies
// (shapes, masses, velocities, continuous detection) among the same statics, both timed in the same
// run; then the same arrows stuck by their joints in a hanging target, beside Bullet with the same
// constraints. The counters give both figures and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "input/InputBridge.h"
#include "weapons/Arrow.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

// Serves as both the fixed step and the frame time, about 13.9 ms, so that one engine frame covers
// the same simulated time as one bare step.
constexpr float kFrame = 1.0f / 72.0f;
constexpr int kArrows = 100;
// In metres per second. An arrow covers about 0.56 m per frame, many times its thickness, which is
// why the bare bodies need continuous detection.
constexpr float kSpeed = 40.0f;
// A volley flies this many frames (about 0.8 s, 33 m) before the next one is loosed.
constexpr int kFlightFrames = 60;
constexpr float kArrowMass = 0.1f;
const Vector3 kArrowSize(0.02f, 0.02f, 0.7f);
const Vector3 kGroundSize(200.0f, 1.0f, 400.0f);
// The top face lies at y = 0. The lowest row starts at 1.5 m and, in free flight, is still about
// 0.4 m up after 60 frames, so a volley is put back before it lands.
const Vector3 kGround(0.0f, -0.5f, 100.0f);
const Vector3 kWallSize(40.0f, 20.0f, 1.0f);
// Far beyond the 33 m of one flight: it is there as a static body in both worlds, not as something
// to hit.
const Vector3 kWall(0.0f, 10.0f, 180.0f);
const Vector3 kTargetSize(8.0f, 8.0f, 0.5f);
// Spans x from -4 to 4 and y from 0 to 8, wider than the grid of starts. Its near face is at z =
// 11.75, which the arrow tips reach after roughly 20 frames.
const Vector3 kTarget(0.0f, 4.0f, 12.0f);
constexpr float kTargetMass = 500.0f;
// The volley leaves slightly upwards.
const Quaternion kAim = Euler(-4.0f, 0.0f, 0.0f);

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Where each arrow's nock starts: a 10 x 10 grid half a metre apart.
Vector3 StartOf(int i) {
    // The remainder picks the column and the integer division the row: arrow 0 starts at (-2.25,
    // 1.5), arrow 37 at (1.25, 3.0) and arrow 99 at (2.25, 6.0).
    return Vector3(-2.25f + 0.5f * static_cast<float>(i % 10), 1.5f + 0.5f * static_cast<float>(i / 10),
                   0.0f);
}

// ---------------------------------------------------------------- our engine

struct ArrowRange {
    World world;
    // These pointers and the target refer to objects that belong to the world above, so they are
    // good only while this range lives.
    std::vector<Torvik::Arrow*> arrows;
    GameObject* target = nullptr;

    explicit ArrowRange(bool withTarget) {
        world.SetFixedDeltaTime(kFrame);
        world.Build([&] {
            auto& bridge = world.CreateGameObject("Bridge").AddComponent<Torvik::InputBridge>();
            bridge.InputSource = Torvik::XRInputSource::None;
            bridge.CheckFixedDeltaTime = false;
            MakeStatic("Ground", kGround, kGroundSize);
            MakeStatic("Wall", kWall, kWallSize);
            if (withTarget) {
                target = &world.CreateGameObject("Target");
                target->transform().SetPosition(kTarget);
                target->AddComponent<BoxCollider>().SetSize(kTargetSize);
                auto& body = target->AddComponent<Rigidbody>();
                body.SetMass(kTargetMass);
                body.SetUseGravity(false);
                target->AddComponent<FixedJoint>();  // hangs from the world
            }
            for (int i = 0; i < kArrows; ++i)
                arrows.push_back(&MakeArrow(StartOf(i)));
        });
        // One untimed step, so that the first measured frame is not also the first of the new
        // scene.
        world.Step(kFrame);
    }

    void MakeStatic(const char* name, const Vector3& at, const Vector3& size) {
        GameObject& go = world.CreateGameObject(name);
        go.isStatic = true;
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(size);
    }

    // The object's origin is the nock, and the box is moved 0.35 m forward so that it starts
    // there. Bullet puts a body's origin at its centre of mass, so BareRange::CentreOf adds the
    // same offset.
    Torvik::Arrow& MakeArrow(const Vector3& at) {
        GameObject& go = world.CreateGameObject("Arrow");
        go.transform().SetPositionAndRotation(at, kAim);
        auto& shaft = go.AddComponent<BoxCollider>();
        shaft.SetSize(kArrowSize);
        shaft.SetCenter(Vector3(0, 0, kArrowSize.z * 0.5f));
        go.AddComponent<Rigidbody>().SetMass(kArrowMass);
        go.AddComponent<Torvik::Grabbable>();
        return go.AddComponent<Torvik::Arrow>();
    }

    // Back on the grid, at rest, and loosed all at once.
    void Reset() {
        // Velocities are cleared as well as poses, or the next volley would start with the speed
        // of the last. Joints are not touched; the benchmarks that call this have no target.
        for (int i = 0; i < kArrows; ++i) {
            auto& body = *arrows[i]->GetComponent<Rigidbody>();
            body.SetVelocity(Vector3(0.0f));
            body.SetAngularVelocity(Vector3(0.0f));
            arrows[i]->transform().SetPositionAndRotation(StartOf(i), kAim);
        }
    }
    void Loose() {
        for (Torvik::Arrow* arrow : arrows)
            arrow->ShootArrow(arrow->transform().forward() * kSpeed);
    }
    void Frame() { world.Step(kFrame); }
    // Looks for a joint on each arrow's own object, so the joint that hangs the target is not
    // counted.
    int Stuck() const {
        int n = 0;
        for (const Torvik::Arrow* arrow : arrows)
            n += arrow->GetComponent<FixedJoint>() ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------- bare Bullet

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
// Bullet's constructor takes w last, so the parts are passed by name.
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

// The same scene in plain Bullet. The order of the members matters: the world is built from the
// four objects above it and is destroyed after the bodies and joints below it. Bullet keeps only
// raw pointers to shapes, bodies and constraints, so this struct owns them all.
struct BareRange {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // btBoxShape takes half extents, hence the factor on each size.
    btBoxShape arrowShape{Bt(kArrowSize) * 0.5f};
    btBoxShape groundShape{Bt(kGroundSize) * 0.5f};
    btBoxShape wallShape{Bt(kWallSize) * 0.5f};
    btBoxShape targetShape{Bt(kTargetSize) * 0.5f};
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> arrows;
    std::unique_ptr<btRigidBody> target;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    BareRange() {
        // Set before any body is added, because adding a dynamic body gives it the world's
        // gravity.
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed only for active bodies, so resting and static ones
        // cost nothing there.
        world.setForceUpdateAllAabbs(false);
        AddStatic(groundShape, kGround);
        AddStatic(wallShape, kWall);
        btVector3 lo, hi;
        arrowShape.getAabb(btTransform::getIdentity(), lo, hi);
        // Half the thinnest side, at least 1 mm: about 0.01 m for an arrow 0.02 m thick. Half of
        // that, 5 mm, becomes the motion per step above which the swept test runs, so every arrow
        // in flight uses it.
        float smallest =
            std::max(std::min({hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()}) * 0.5f, 1e-3f);
        for (int i = 0; i < kArrows; ++i) {
            btVector3 inertia;
            arrowShape.calculateLocalInertia(kArrowMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kArrowMass, nullptr, &arrowShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setCcdMotionThreshold(smallest * 0.5f);
            body->setCcdSweptSphereRadius(smallest * 0.5f);
            body->setSleepingThresholds(0.1f, 0.1f);
            world.addRigidBody(body.get());
            arrows.push_back(std::move(body));
        }
        // The bodies were created on top of one another at the origin, so they must be spread over
        // the grid before the first step.
        Reset();
        Loose();
    }
    // Constraints go first because they refer to the bodies. Everything is taken out while it
    // still exists; the owning pointers free it after this body ends. The target is there only
    // after CopyStuck.
    ~BareRange() {
        for (auto& joint : joints)
            world.removeConstraint(joint.get());
        for (auto& body : arrows)
            world.removeRigidBody(body.get());
        if (target) world.removeRigidBody(target.get());
        for (auto& body : statics)
            world.removeRigidBody(body.get());
    }

    void AddStatic(btBoxShape& shape, const Vector3& at) {
        // Mass zero makes the body static in Bullet. The pose goes in through the construction
        // info, so it is already right when the world computes the bounding box.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(Bt(at));
        statics.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(statics.back().get());
    }

    static btTransform CentreOf(const Vector3& nock, const Quaternion& rotation) {
        Vector3 centre = nock + rotation * Vector3(0, 0, kArrowSize.z * 0.5f);
        return btTransform(Bt(rotation), Bt(centre));
    }
    void Reset() {
        for (int i = 0; i < kArrows; ++i) {
            btRigidBody& body = *arrows[static_cast<size_t>(i)];
            btTransform frame = CentreOf(StartOf(i), kAim);
            body.setWorldTransform(frame);
            // Bullet keeps this pose apart from the world transform; setting one alone would leave
            // the other at the old place.
            body.setInterpolationWorldTransform(frame);
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
        }
    }
    void Loose() {
        for (auto& body : arrows) {
            body->setLinearVelocity(body->getWorldTransform().getBasis() * btVector3(0, 0, kSpeed));
            // Setting a velocity does not wake a sleeping body, and a sleeping one would not be
            // moved by the step.
            body->activate(true);
        }
    }
    // With zero substeps Bullet takes exactly one step of the given length instead of saving up
    // time for its own fixed step.
    void Frame() { world.stepSimulation(kFrame, 0); }

    // The engine's stuck volley: each arrow where it hangs, tied to the target as the engine tied it.
    void CopyStuck(const ArrowRange& range) {
        // Needs a range built with a target, after its arrows have stuck, and is meant to be
        // called once per BareRange.
        const Transform& t = range.target->transform();
        btVector3 inertia;
        targetShape.calculateLocalInertia(kTargetMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kTargetMass, nullptr, &targetShape, inertia);
        info.m_startWorldTransform = btTransform(Bt(t.rotation()), Bt(t.position()));
        target = std::make_unique<btRigidBody>(info);
        // The flag has to be set before the body is added, or adding it would overwrite the zero
        // gravity with the world's.
        target->setFlags(target->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        target->setGravity(btVector3(0, 0, 0));
        world.addRigidBody(target.get());
        AddFixed(*target, nullptr, target->getWorldTransform());
        for (int i = 0; i < kArrows; ++i) {
            const Transform& a = range.arrows[static_cast<size_t>(i)]->transform();
            btRigidBody& body = *arrows[static_cast<size_t>(i)];
            btTransform frame = CentreOf(a.position(), a.rotation());
            // The pose comes before the joint, since AddFixed works out its frames from where the
            // body is now. Clearing the velocities undoes the shot made in the constructor.
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            AddFixed(body, target.get(), frame);
        }
    }
    // All six axes locked in the pose they have now, the pair not colliding.
    void AddFixed(btRigidBody& own, btRigidBody* other, const btTransform& at) {
        // The same point in space is expressed in each body's own frame, so the joint starts with
        // no error to correct. For an arrow, frameA is the identity and frameB is its pose
        // relative to the target; with no other body, the world pose itself is used.
        btTransform frameA = own.getWorldTransform().inverse() * at;
        btRigidBody& b = other ? *other : btTypedConstraint::getFixedBody();
        btTransform frameB = other ? other->getWorldTransform().inverse() * at : at;
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(own, b, frameA, frameB, RO_XYZ);
        // Axes 0 to 2 are linear and 3 to 5 angular; equal lower and upper limits lock an axis.
        for (int axis = 0; axis < 6; ++axis)
            joint->setLimit(axis, 0.0f, 0.0f);
        world.addConstraint(joint.get(), true);
        joints.push_back(std::move(joint));
    }
};

// Times are totals in seconds: 0.12 s over 1200 frames gives 100 microseconds a frame. The ratio
// needs no frame count, as both totals cover the same frames.
void SetCounters(benchmark::State& state, double engineTime, double bareTime, double frames) {
    state.counters["engine_us"] = 1e6 * engineTime / frames;
    state.counters["bare_us"] = 1e6 * bareTime / frames;
    state.counters["ratio"] = engineTime / bareTime;
}

// Frames of a volley in flight; every kFlightFrames frames both volleys are put back and loosed
// again, untimed.
void BM_ArrowVolleyInFlight(benchmark::State& state) {
    ArrowRange range(false);
    BareRange bare;
    range.Loose();
    double engineTime = 0.0, bareTime = 0.0;
    int frame = 0;
    for (auto _ : state) {
        // The counter rises before the test, so the first volley is timed for 59 frames and later
        // ones for 60.
        if (++frame % kFlightFrames == 0) {
            state.PauseTiming();
            range.Reset();
            range.Loose();
            bare.Reset();
            bare.Loose();
            state.ResumeTiming();
        }
        // Both worlds step within the same iteration, so that a change in the machine's load falls
        // on both sides of the ratio.
        auto start = Clock::now();
        bare.Frame();
        auto middle = Clock::now();
        range.Frame();
        auto end = Clock::now();
        bareTime += Seconds(middle - start);
        engineTime += Seconds(end - middle);
        // Only the engine's share is reported as the benchmark's time; the bare figure appears in
        // the counters alone.
        state.SetIterationTime(Seconds(end - middle));
    }
    SetCounters(state, engineTime, bareTime, static_cast<double>(state.iterations()));
}

// The frame the volley is loosed in: 100 shots and the step that follows.
void BM_ArrowVolleyLoose(benchmark::State& state) {
    ArrowRange range(false);
    BareRange bare;
    double engineTime = 0.0, bareTime = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The untimed step after each reset takes the cost of moving the bodies back, leaving the
        // shots and one step for the timed part.
        range.Reset();
        range.Frame();
        bare.Reset();
        bare.Frame();
        state.ResumeTiming();
        auto start = Clock::now();
        bare.Loose();
        bare.Frame();
        auto middle = Clock::now();
        range.Loose();
        range.Frame();
        auto end = Clock::now();
        bareTime += Seconds(middle - start);
        engineTime += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - middle));
    }
    SetCounters(state, engineTime, bareTime, static_cast<double>(state.iterations()));
}

// A step with the 100 arrows hanging by their joints in a target that hangs from the world.
void BM_ArrowsStuck(benchmark::State& state) {
    ArrowRange range(true);
    range.Loose();
    // Ends as soon as all arrows hold, and gives up after 120 frames, about 1.7 s, so that a miss
    // cannot hang the run.
    for (int i = 0; i < 120 && range.Stuck() < kArrows; ++i)
        range.Frame();
    // Built only now, because CopyStuck reads the poses in which the arrows came to hang.
    BareRange bare;
    bare.CopyStuck(range);
    double engineTime = 0.0, bareTime = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        bare.Frame();
        auto middle = Clock::now();
        range.Frame();
        auto end = Clock::now();
        bareTime += Seconds(middle - start);
        engineTime += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - middle));
    }
    SetCounters(state, engineTime, bareTime, static_cast<double>(state.iterations()));
    // A value below 100 means the two sides differ, since the bare world ties all its arrows
    // whether or not the engine's stuck.
    state.counters["stuck"] = range.Stuck();
}

// Manual time makes the library use the values given to SetIterationTime. The 1200 iterations are
// twenty times kFlightFrames.
BENCHMARK(BM_ArrowVolleyInFlight)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrowVolleyLoose)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrowsStuck)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
