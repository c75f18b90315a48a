// Frame cost of a driving vehicle among hinged, sprung doors, beside the same bodies stepped by bare
// Bullet in the same run.
//
// BM_VehicleAndDoors/N: a vehicle on four wheel colliders drives in a circle at about 15 km/h (its
// VehicleController steering and driving) among N doors on sprung hinges, each with a DoorHelper; every other
// door is pushed open every two seconds and swings back on its spring. Each frame is 0.02 s with one physics
// step. "frame_us" is one whole World::Step; "bare_us" is one btDiscreteDynamicsWorld::stepSimulation
// of the same bodies built directly on Bullet (a btRaycastVehicle, 6-dof hinges with Bullet's own
// springs) with the same pushes; "ratio" is frame_us / bare_us; "awake" and "bare_awake" are the
// doors awake (not sleeping), on average; "kmh" and "bare_kmh" the vehicles' speeds at the end.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "controls/DoorHelper.h"
#include "controls/VehicleController.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

// Both scenes advance by exactly this much per frame. The engine's fixed step is set to the same
// value, so one World::Step holds one physics step, like the single Bullet step beside it.
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 150;
// Half of kPushEvery, so timed blocks alternate between one with a push and one without. After the
// 150 warm-up frames the first block runs frames 150 to 199 with no push, and the second runs 200
// to 249 with the push at 200.
constexpr int kBlock = 50;
constexpr int kPushEvery = 100;  // frames
constexpr float kPush = 3.0f;    // rad/s of angular velocity change about the hinge

constexpr float kChassisMass = 800.0f;
const Vector3 kChassisSize(1.2f, 0.5f, 2.0f);
constexpr float kWheelRadius = 0.3f;
constexpr float kSuspension = 0.2f;
constexpr float kMotorTorque = 300.0f;
constexpr float kSteer = 0.3f;       // of 45 degrees
constexpr float kCruiseKmh = 15.0f;  // both vehicles drive while slower than this, coast when faster
// The order matters, because both scenes pick wheels by index: 0 and 1 are the front pair (+z) and
// steer, 2 and 3 are the rear pair and drive.
const Vector3 kWheelMounts[4] = {Vector3(-0.6f, -0.2f, 0.8f), Vector3(0.6f, -0.2f, 0.8f),
                                 Vector3(-0.6f, -0.2f, -0.8f), Vector3(0.6f, -0.2f, -0.8f)};

constexpr float kDoorMass = 10.0f;
const Vector3 kDoorSize(0.8f, 2.0f, 0.05f);
constexpr float kDoorSpring = 20.0f;
constexpr float kDoorDamper = 2.0f;
constexpr float kDoorLimit = 80.0f;  // degrees either way

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Doors stand in a row well away from the vehicle's circle.
Vector3 DoorPosition(int i) {
    // Door 0 stands at x = -20 and door 19 at x = 18. Doors are 0.8 wide and 2 apart, so
    // neighbours can't touch when they swing about their centres. The centre height of 1.05 leaves
    // a 0.05 gap between a 2-high door and the floor, so no friction reaches it.
    return Vector3(-20.0f + 2.0f * static_cast<float>(i), 1.05f, 30.0f);
}

// ---------------------------------------------------------------- the engine's scene

struct EngineScene {
    World world;
    std::vector<Rigidbody*> doors;
    Torvik::VehicleController* vehicle = nullptr;

    explicit EngineScene(int doorCount) {
        world.SetFixedDeltaTime(kStep);
        world.Build([&] {
            GameObject& floor = world.CreateGameObject("Floor");
            // The box is 1 thick, so a centre at -0.5 puts the floor's top at y = 0.
            floor.transform().SetPosition(Vector3(0, -0.5f, 0));
            floor.AddComponent<BoxCollider>().SetSize(Vector3(400, 1, 400));

            GameObject& car = world.CreateGameObject("Vehicle");
            car.transform().SetPosition(Vector3(0, 1, 0));
            car.AddComponent<BoxCollider>().SetSize(kChassisSize);
            car.AddComponent<Rigidbody>().SetMass(kChassisMass);
            vehicle = &car.AddComponent<Torvik::VehicleController>();
            vehicle->EngineOn = true;
            vehicle->CheckTriggerInput = false;
            vehicle->MotorTorque = kMotorTorque;
            vehicle->MotorInput = 1.0f;
            vehicle->SteeringAngle = kSteer;
            for (int i = 0; i < 4; ++i) {
                GameObject& w = world.CreateGameObject("Wheel", &car.transform());
                w.transform().SetLocalPosition(kWheelMounts[i]);
                auto& wheel = w.AddComponent<WheelCollider>();
                wheel.radius = kWheelRadius;
                wheel.suspensionDistance = kSuspension;
                // The two flags are true for wheels 2 and 3 and for wheels 0 and 1 respectively,
                // the same split the bare scene makes between engine force and steering.
                vehicle->Wheels.push_back(Torvik::WheelObject{&wheel, nullptr, i >= 2, i < 2});
            }

            for (int i = 0; i < doorCount; ++i) {
                GameObject& door = world.CreateGameObject("Door");
                door.transform().SetPositionAndRotation(DoorPosition(i), Euler(0, 180, 0));
                door.AddComponent<BoxCollider>().SetSize(kDoorSize);
                auto& body = door.AddComponent<Rigidbody>();
                body.SetMass(kDoorMass);
                // Without gravity the hinge only has to hold the door's place and turn it. The
                // bare doors have their gravity removed as well.
                body.SetUseGravity(false);
                auto& hinge = door.AddComponent<HingeJoint>();
                hinge.SetAxis(Vector3(0, 1, 0));
                hinge.useLimits = true;
                hinge.limits.min = -kDoorLimit;
                hinge.limits.max = kDoorLimit;
                hinge.useSpring = true;
                hinge.spring.spring = kDoorSpring;
                hinge.spring.damper = kDoorDamper;
                door.AddComponent<Torvik::DoorHelper>();
                doors.push_back(&body);
            }
        });
    }

    int AwakeDoors() const {
        int n = 0;
        for (Rigidbody* door : doors)
            n += door->IsSleeping() ? 0 : 1;
        return n;
    }

    void Frame(int frame) {
        // An on/off throttle: full input below the cruising speed, none at or above it. The speed
        // read here is the one left by the previous frame.
        vehicle->SetMotorTorqueInput(vehicle->CurrentSpeed < kCruiseKmh ? 1.0f : 0.0f);
        // Frame 0 counts as a push too. Starting at index 1 and stepping by 2 picks the odd doors,
        // so 10 of 20 are pushed and the even ones are left alone; with no doors the loop does
        // nothing.
        if (frame % kPushEvery == 0)
            for (size_t i = 1; i < doors.size(); i += 2)
                doors[i]->AddTorque(Vector3(0, kPush, 0), ForceMode::VelocityChange);
        world.Step(kStep);
    }
};

// ---------------------------------------------------------------- the same bodies on bare Bullet

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> hinges;
    std::vector<btRigidBody*> doors;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    // A mass of 0 makes a static body with zero inertia. The body has no motion state, so its pose
    // comes from the start transform. The bodies vector keeps ownership and the caller gets a
    // plain pointer; the shape must outlive the body.
    btRigidBody* AddBody(float mass, btCollisionShape* shape, const btTransform& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        info.m_angularDamping = 0.05f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    explicit BareScene(int doorCount) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // btBoxShape takes half extents, so this is the same 400 by 1 by 400 floor as in the
        // engine scene. The chassis and door sizes are halved below for the same reason.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
        AddBody(0.0f, shapes.back().get(), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));

        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(kChassisSize.x, kChassisSize.y, kChassisSize.z) * 0.5f));
        btRigidBody* chassis = AddBody(kChassisMass, shapes.back().get(),
                                       btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)));
        // Applying engine force doesn't wake a sleeping body in Bullet, so the chassis is kept
        // from ever falling asleep.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        // Axis indexes for right, up and forward: x, y and z. They match the wheel mounts, whose
        // front pair lies at +z.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            btVector3 mount(kWheelMounts[i].x, kWheelMounts[i].y, kWheelMounts[i].z);
            // Each wheel casts a ray down from its mount. With the chassis at y = 1 the mount is
            // at 0.8, and the ray reaches suspension plus radius, 0.5, down to y = 0.3. The
            // vehicle therefore starts just above the floor and drops onto its wheels during
            // warm-up.
            btWheelInfo& w = vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), kSuspension,
                                               kWheelRadius, tuning, i < 2);
            // Bullet multiplies the suspension force by the chassis mass, so stiffness and damping
            // are given per kilogram: 35000 / 800 = 43.75. At rest each wheel carries 800 * 9.81 /
            // 4 = 1962 N, which compresses its spring by about 0.056.
            w.m_suspensionStiffness = 35000.0f / kChassisMass;
            w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 4500.0f / kChassisMass;
            w.m_frictionSlip = 1.2f;
            w.m_rollInfluence = 0.1f;
            w.m_maxSuspensionForce = 1e7f;
            w.m_maxSuspensionTravelCm = kSuspension * 100.0f;
        }
        // Registering the vehicle as an action makes stepSimulation update its wheels; no separate
        // update call is needed.
        world.addAction(vehicle.get());
        // Bullet wants radians: 0.3 of 45 degrees is 13.5 degrees, about 0.236. The value stays on
        // the wheel, so setting it once holds the circle for the whole run.
        for (int i = 0; i < 2; ++i)
            vehicle->setSteeringValue(kSteer * 45.0f * 3.14159265f / 180.0f, i);

        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(kDoorSize.x, kDoorSize.y, kDoorSize.z) * 0.5f));
        for (int i = 0; i < doorCount; ++i) {
            Vector3 p = DoorPosition(i);
            btTransform at(btQuaternion(btVector3(0, 1, 0), 3.14159265f), btVector3(p.x, p.y, p.z));
            btRigidBody* door = AddBody(kDoorMass, shapes.back().get(), at);
            // Must come after AddBody, because adding a body to the world gives it the world's
            // gravity. The flag then keeps a later change of world gravity from reaching the door.
            door->setGravity(btVector3(0, 0, 0));
            door->setFlags(door->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            // The hinge about the door's y axis: the 6-dof's middle axis, free within the limits.
            auto hinge =
                std::make_unique<btGeneric6DofSpring2Constraint>(*door, btTransform::getIdentity(), RO_XYZ);
            // Equal lower and upper limits lock an axis. All six are locked first (0 to 2 linear,
            // 3 to 5 angular), then axis 4, the turn about y, is opened to 80 degrees or about
            // 1.396 rad either way. A middle axis can't go past 90 degrees, so the limit has to
            // stay below that.
            for (int axis = 0; axis < 6; ++axis)
                hinge->setLimit(axis, 0.0f, 0.0f);
            float limit = kDoorLimit * 3.14159265f / 180.0f;
            hinge->setLimit(4, -limit, limit);
            hinge->enableSpring(4, true);
            hinge->setStiffness(4, kDoorSpring);
            hinge->setDamping(4, kDoorDamper);
            // The constraint has one body, so it ties the door to the world at the pose it had
            // when the constraint was made; angle 0 is that closed pose. A door's inertia about y
            // is about 0.535, so a 3 rad/s push would swing it about 0.49 rad even undamped, well
            // inside the limit.
            hinge->setEquilibriumPoint(4, 0.0f);
            world.addConstraint(hinge.get(), true);
            hinges.push_back(std::move(hinge));
            doors.push_back(door);
        }
    }

    // The world is destroyed after the vectors that own the bodies and hinges, so everything is
    // taken out of it here while still alive. Hinges go before the bodies they refer to.
    ~BareScene() {
        world.removeAction(vehicle.get());
        for (auto& h : hinges)
            world.removeConstraint(h.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }

    int AwakeDoors() const {
        int n = 0;
        for (btRigidBody* door : doors)
            n += door->isActive() ? 1 : 0;
        return n;
    }

    void Frame(int frame) {
        // Torque over radius gives the force per driven wheel: 300 / 0.3 = 1000 N, or 2000 N for
        // both. On 800 kg that is 2.5 m/s², enough to reach 15 km/h in under two seconds if the
        // wheels grip. Bullet's speed is signed by direction, hence the absolute value.
        float force =
            std::abs(vehicle->getCurrentSpeedKmHour()) < kCruiseKmh ? kMotorTorque / kWheelRadius : 0.0f;
        vehicle->applyEngineForce(force, 2);
        vehicle->applyEngineForce(force, 3);
        if (frame % kPushEvery == 0)
            for (size_t i = 1; i < doors.size(); i += 2) {
                // Setting a velocity doesn't wake a sleeping body, so without this call a door at
                // rest would ignore the push.
                doors[i]->activate(true);
                doors[i]->setAngularVelocity(doors[i]->getAngularVelocity() + btVector3(0, kPush, 0));
            }
        // Zero substeps tells Bullet to take one step of exactly the given length, with no time
        // carried over between frames.
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_VehicleAndDoors(benchmark::State& state) {
    const int doorCount = static_cast<int>(state.range(0));
    EngineScene scene(doorCount);
    BareScene bare(doorCount);
    // Each scene has its own counter, but both advance by the same amounts, so pushes fall on the
    // same frame numbers in both. Building and warm-up stay outside the timed loop.
    int frame = 0, bareFrame = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.Frame(frame++);
        bare.Frame(bareFrame++);
    }
    double frameUs = 0, bareUs = 0;
    long frames = 0, awake = 0, bareAwake = 0;
    // One iteration is a block of engine frames followed by a block of bare ones. The benchmark's
    // own time column therefore covers both; the separate figures are in the counters.
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            scene.Frame(frame++);
        frameUs += Micros(Clock::now() - t0);
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            bare.Frame(bareFrame++);
        bareUs += Micros(Clock::now() - t0);
        frames += kBlock;
        // Counted after both clocks have stopped, so the sampling adds nothing to either time.
        awake += scene.AwakeDoors();
        bareAwake += bare.AwakeDoors();
    }
    double perFrame = frameUs / static_cast<double>(frames);
    double perBare = bareUs / static_cast<double>(frames);
    state.counters["frame_us"] = perFrame;
    state.counters["bare_us"] = perBare;
    state.counters["ratio"] = perBare > 0 ? perFrame / perBare : 0;
    state.counters["doors"] = doorCount;
    state.counters["kmh"] = scene.vehicle->CurrentSpeed;
    state.counters["bare_kmh"] = bare.vehicle->getCurrentSpeedKmHour();
    // Doors awake at the end of a block, on average: resting doors sleep in both.
    state.counters["awake"] = static_cast<double>(awake) / static_cast<double>(frames / kBlock);
    // frames / kBlock is exactly the number of blocks, and so of samples: 200 frames are 4
    // samples, and a sum of 40 awake doors reports 10.
    state.counters["bare_awake"] = static_cast<double>(bareAwake) / static_cast<double>(frames / kBlock);
}
// The run with no doors gives the vehicle's cost alone; comparing it with the run of 20 shows what
// the doors add.
BENCHMARK(BM_VehicleAndDoors)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
