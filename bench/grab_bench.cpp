// A frame of two hands among many grabbables, each hand holding one (velocity and joint following)
// on a scripted path, beside the bare Bullet step of the same bodies, triggers and hand motion.
// Both are timed in the same run; the counters give both figures, their ratio and the frame cost
// each grabbable adds over Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 0.02f;  // 50 Hz frames, one physics step each
constexpr int kWarmUpFrames = 50;
constexpr float kBoxSize = 0.1f;
constexpr float kSpacing = 0.15f;
constexpr float kReach = 1.5f;  // both hands' volumes hold every grabbable
// The volumes' centres sit below the hands, so a held object is inside its hand's volume without
// lying on the centre of a 1.5 m sphere (where Bullet's penetration solver takes most of a step).
const Vector3 kReachCenter(0.0f, -0.6f, 0.0f);
constexpr float kSpin = 2.0f;  // rad/s: keeps every body awake
const Vector3 kRightHome(0.3f, 1.2f, 0.0f);
const Vector3 kLeftHome(-0.3f, 1.2f, 0.0f);

// The grabbables on a grid between the hands, clear of each other.
std::vector<Vector3> GridPositions(int count) {
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) {
        int x = i % 5, z = (i / 5) % 5, y = i / 25;
        out.emplace_back(-0.3f + kSpacing * x, 0.6f + kSpacing * y, -0.3f + kSpacing * z);
    }
    return out;
}

// The hands' scripted path: small circles in opposite phase, at walking-arm speed.
Vector3 HandAt(const Vector3& home, float t, float phase) {
    return home + Vector3(0.2f * std::cos(2.0f * t + phase), 0.1f * std::sin(3.0f * t + phase),
                          0.2f * std::sin(2.0f * t + phase));
}

// ---------------------------------------------------------------- our engine

struct GrabFrame {
    World world;
    Torvik::Grabber* right = nullptr;
    Torvik::Grabber* left = nullptr;
    std::vector<Torvik::Grabbable*> grabbables;
    float t = 0.0f;

    explicit GrabFrame(int count) {
        world.SetFixedDeltaTime(kFrame);
        world.Build([&] {
            auto& bridge = world.CreateGameObject("Bridge").AddComponent<Torvik::InputBridge>();
            bridge.InputSource = Torvik::XRInputSource::None;
            bridge.CheckFixedDeltaTime = false;
            bridge.RightGrip = bridge.LeftGrip = 1.0f;  // both grips held
            right = &MakeHand(Torvik::ControllerHand::Right, kRightHome);
            left = &MakeHand(Torvik::ControllerHand::Left, kLeftHome);
            for (const Vector3& p : GridPositions(count))
                grabbables.push_back(&MakeGrabbable(p));
            // Two more, one for each hand.
            grabbables.push_back(&MakeGrabbable(kRightHome));
            grabbables.back()->GrabPhysics = Torvik::GrabPhysics::Velocity;
            grabbables.push_back(&MakeGrabbable(kLeftHome));
            grabbables.back()->GrabPhysics = Torvik::GrabPhysics::PhysicsJoint;
        });
        world.Step(kFrame);
        right->GrabGrabbable(grabbables[grabbables.size() - 2]);
        left->GrabGrabbable(grabbables.back());
    }

    Torvik::Grabber& MakeHand(Torvik::ControllerHand side, const Vector3& at) {
        GameObject& go =
            world.CreateGameObject(side == Torvik::ControllerHand::Right ? "RightHand" : "LeftHand");
        go.SetLayer(2);
        go.transform().SetPosition(at);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        auto& trigger = go.AddComponent<SphereCollider>();
        trigger.SetRadius(kReach);
        trigger.SetCenter(kReachCenter);
        trigger.SetIsTrigger(true);
        go.AddComponent<Torvik::GrabbablesInTrigger>();
        auto& grabber = go.AddComponent<Torvik::Grabber>();
        grabber.HandSide = side;
        return grabber;
    }

    Torvik::Grabbable& MakeGrabbable(const Vector3& at) {
        GameObject& go = world.CreateGameObject("Grabbable");
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(Vector3(kBoxSize));
        auto& body = go.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetAngularVelocity(Vector3(0, kSpin, 0));
        return go.AddComponent<Torvik::Grabbable>();
    }

    void Frame() {
        t += kFrame;
        right->transform().SetPosition(HandAt(kRightHome, t, 0.0f));
        left->transform().SetPosition(HandAt(kLeftHome, t, 3.14159f));
        world.Step(kFrame);
    }
};

// ---------------------------------------------------------------- bare Bullet

struct BareFrame {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape boxShape{btVector3(kBoxSize, kBoxSize, kBoxSize) * 0.5f};
    btSphereShape handShape{kReach};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    btCollisionObject* right = nullptr;
    btCollisionObject* left = nullptr;
    btRigidBody* rightHeld = nullptr;
    btRigidBody* leftHeld = nullptr;
    float t = 0.0f;

    explicit BareFrame(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        right = AddHand(kRightHome);
        left = AddHand(kLeftHome);
        for (const Vector3& p : GridPositions(count))
            AddBox(p);
        rightHeld = AddBox(kRightHome);
        leftHeld = AddBox(kLeftHome);
    }
    ~BareFrame() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }

    // A hand's volume: a kinematic trigger object that follows the hand.
    btCollisionObject* AddHand(const Vector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&handShape);
        btTransform frame = btTransform::getIdentity();
        frame.setOrigin(btVector3(at.x, at.y, at.z) +
                        btVector3(kReachCenter.x, kReachCenter.y, kReachCenter.z));
        object->setWorldTransform(frame);
        object->setInterpolationWorldTransform(frame);
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(object.get());
        triggers.push_back(std::move(object));
        return triggers.back().get();
    }
    btRigidBody* AddBox(const Vector3& at) {
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_angularDamping = 0.0f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // no gravity, as in the engine scene
        body->setGravity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, kSpin, 0));
        body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    void Place(btCollisionObject& body, const Vector3& at) {
        btTransform frame = body.getWorldTransform();
        frame.setOrigin(btVector3(at.x, at.y, at.z) +
                        btVector3(kReachCenter.x, kReachCenter.y, kReachCenter.z));
        body.setWorldTransform(frame);
        body.setInterpolationWorldTransform(frame);  // a tracked hand jumps to its pose each frame
        world.updateSingleAabb(&body);
    }
    // The held boxes chase the hands by velocity, as the following would.
    static void Chase(btRigidBody& box, const btCollisionObject& hand) {
        btVector3 palm =
            hand.getWorldTransform().getOrigin() - btVector3(kReachCenter.x, kReachCenter.y, kReachCenter.z);
        btVector3 d = palm - box.getWorldTransform().getOrigin();
        box.setLinearVelocity(d / kFrame);
    }

    void Frame() {
        t += kFrame;
        Place(*right, HandAt(kRightHome, t, 0.0f));
        Place(*left, HandAt(kLeftHome, t, 3.14159f));
        Chase(*rightHeld, *right);
        Chase(*leftHeld, *left);
        world.stepSimulation(kFrame, 0);
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_GrabFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GrabFrame engineFrame(count);
    BareFrame bareFrame(count);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engineFrame.Frame();
        bareFrame.Frame();
    }
    double engineTime = 0.0, bareTime = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        bareFrame.Frame();
        auto middle = Clock::now();
        engineFrame.Frame();
        auto end = Clock::now();
        bareTime += Seconds(middle - start);
        engineTime += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - middle));
    }
    const double frames = static_cast<double>(state.iterations());
    const double grabbables = static_cast<double>(count + 2);
    state.counters["engine_us"] = 1e6 * engineTime / frames;
    state.counters["bare_us"] = 1e6 * bareTime / frames;
    state.counters["ratio"] = engineTime / bareTime;
    state.counters["per_grabbable_us"] = 1e6 * (engineTime - bareTime) / frames / grabbables;
    bool held = engineFrame.right->HoldingItem() && engineFrame.left->HoldingItem();
    state.counters["both_held"] = held ? 1.0 : 0.0;
}

BENCHMARK(BM_GrabFrame)->Arg(10)->Arg(100)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
