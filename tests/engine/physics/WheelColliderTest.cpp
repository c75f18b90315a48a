/*
 * Drives a four-wheeled box body over a flat floor and checks how its wheel colliders carry, push,
 * steer, brake and coast. MakeCar builds the scene and lets the car drop and settle, so each test
 * starts from rest on the springs. The tests then change torques, steering, damping or the centre
 * of mass, run the world in kFrame steps, and compare speed, yaw or ride height with what they
 * expect. The World must outlive the Car, which holds plain pointers to the world's objects.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

struct Car {
    GameObject* body = nullptr;
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
    Vector3 velocity() const { return body->GetComponent<Rigidbody>()->velocity(); }
    Rigidbody& rigidbody() const { return *body->GetComponent<Rigidbody>(); }
    float speed() const { return Magnitude(velocity()); }
    void SetDamping(float rate) {
        for (auto* w : wheels)
            w->wheelDampingRate = rate;
    }
    void Drive(float torque, float steer, float brake) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->motorTorque = torque;
            wheels[i]->brakeTorque = brake;
            // Steering by index relies on MakeCar adding the two mounts at z = 1.5 before the two
            // at z = -1.5.
            if (i < 2) wheels[i]->steerAngle = steer;
        }
    }
};

Car MakeCar(World& world) {
    GameObject& floor = world.CreateGameObject("Floor");
    // The floor is 1 thick, so a centre at -0.5 puts the road surface at y = 0, from which the
    // heights in the tests are measured.
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(400, 1, 400));
    Car car;
    world.Build([&] {
        car.body = &world.CreateGameObject("Car");
        // The mounts start at 1.0 - 0.2 = 0.8, while suspension and radius reach down 0.3 + 0.4 =
        // 0.7, so the wheels begin 0.1 above the road and the car drops onto them.
        car.body->transform().SetPosition(Vector3(0, 1.0f, 0));
        car.body->AddComponent<BoxCollider>().SetSize(Vector3(1.8f, 0.5f, 4.0f));
        car.body->AddComponent<Rigidbody>().SetMass(1000.0f);
        for (Vector3 at : {Vector3(-0.9f, -0.2f, 1.5f), Vector3(0.9f, -0.2f, 1.5f),
                           Vector3(-0.9f, -0.2f, -1.5f), Vector3(0.9f, -0.2f, -1.5f)}) {
            GameObject& w = world.CreateGameObject("Wheel", &car.body->transform());
            w.transform().SetLocalPosition(at);
            auto& wheel = w.AddComponent<WheelCollider>();
            wheel.radius = 0.4f;
            wheel.suspensionDistance = 0.3f;
            car.wheels.push_back(&wheel);
        }
    });
    // Two simulated seconds let the bounce from the drop die out before a test takes its first
    // reading.
    world.Run(2.0f, kFrame);
    return car;
}

TEST(WheelCollider, SettlesOnItsSuspension) {
    World world;
    Car car = MakeCar(world);
    for (auto* w : car.wheels)
        EXPECT_TRUE(w->isGrounded());
    float low = 1e9f, high = -1e9f, fastest = 0.0f;
    for (int i = 0; i < 25; ++i) {
        world.Step(kFrame);
        low = std::min(low, car.body->transform().position().y);
        high = std::max(high, car.body->transform().position().y);
        fastest = std::max(fastest, car.speed());
    }
    EXPECT_LT(fastest, 0.05f);     // at rest, not the suspension's push against the next step's gravity
    EXPECT_LT(high - low, 0.05f);  // resting on the springs, not sinking or bouncing
    // Fully compressed springs would leave the body at 0.4 (radius) + 0.2 (mount offset) = 0.6 and
    // fully extended ones at 0.9, so a height above 0.6 shows that the springs still have travel.
    EXPECT_GT(low, 0.6f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.4f, 0.05f);  // the wheel's centre one radius above the road
}

TEST(WheelCollider, AcceleratesTurnsAndBrakes) {
    World world;
    Car car = MakeCar(world);
    car.Drive(500.0f, 0.0f, 0.0f);
    world.Run(2.0f, kFrame);
    Vector3 v = car.velocity();
    EXPECT_GT(v.z, 1.0f);
    EXPECT_LT(std::abs(v.x), 0.2f);
    EXPECT_GT(car.wheels[2]->rpm(), 0.0f);

    float yawBefore = EulerAngles(car.body->transform().rotation()).y;
    car.Drive(500.0f, 30.0f, 0.0f);
    world.Run(1.0f, kFrame);
    // The difference is signed, so a turn to the left fails the check as well as no turn at all.
    float turned = DeltaAngle(yawBefore, EulerAngles(car.body->transform().rotation()).y);
    EXPECT_GT(turned, 5.0f);  // positive steering turns right

    car.Drive(0.0f, 0.0f, 3000.0f);
    world.Run(3.0f, kFrame);
    EXPECT_LT(Magnitude(car.velocity()), 0.2f);
}

// Left to coast, a free wheel's damping takes the vehicle's speed away; without damping it keeps
// rolling (nothing else slows it on a flat floor).
struct CoastCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const CoastCase& c, std::ostream* os) { *os << c.name; }
    float damping;
    bool comesToRest;
};

class WheelCoasting : public ::testing::TestWithParam<CoastCase> {};

TEST_P(WheelCoasting, FreeWheelsSlowByTheirDampingOnly) {
    World world;
    Car car = MakeCar(world);
    car.SetDamping(GetParam().damping);
    car.Drive(200.0f, 0.0f, 0.0f);
    world.Run(1.0f, kFrame);
    float start = car.speed();
    // Four wheels with torque 200 and radius 0.4 push with 4 * 200 / 0.4 = 2000, which ideally
    // brings a mass of 1000 to a speed of 2 in one second. Without a real starting speed the
    // comparisons after coasting would prove nothing.
    ASSERT_GT(start, 1.0f);
    car.Drive(0.0f, 0.0f, 0.0f);
    world.Run(30.0f, kFrame);
    if (GetParam().comesToRest) {
        EXPECT_LT(car.speed(), 0.05f);
    } else {
        EXPECT_GT(car.speed(), 0.95f * start);
    }
    // A car that had left the floor would keep its speed for another reason, so contact is checked
    // in each case.
    for (auto* w : car.wheels)
        EXPECT_TRUE(w->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Damping, WheelCoasting,
                         ::testing::Values(CoastCase{"default damping", 0.25f, true},
                                           CoastCase{"strong damping", 2.0f, true},
                                           CoastCase{"no damping", 0.0f, false}),
                         testsupport::CaseName());

// Speed after three seconds at full torque, with the given damping on every wheel.
float SpeedAfterDriving(float damping) {
    World world;
    Car car = MakeCar(world);
    car.SetDamping(damping);
    car.Drive(800.0f, 0.0f, 0.0f);
    world.Run(3.0f, kFrame);
    return car.speed();
}

TEST(WheelCollider, DampingDoesNotActOnADrivenWheel) {
    // Each call builds and destroys its own world, so the two runs share no car and differ only in
    // the damping rate.
    EXPECT_NEAR(SpeedAfterDriving(50.0f), SpeedAfterDriving(0.0f), 0.01f);
}

// The wheels stay mounted where they are on the body when its centre of mass moves, so the body
// keeps its ride height; a mount point that followed the old centre would lift it by the shift.
struct MountCase {
    const char* name;
    friend void PrintTo(const MountCase& c, std::ostream* os) { *os << c.name; }
    void (*prepare)(Car&, World&);  // before the ride height is measured; may be null
    void (*change)(Car&, World&);
};

class WheelMounts : public ::testing::TestWithParam<MountCase> {};

TEST_P(WheelMounts, FollowTheBodyWhenItsCentreOfMassMoves) {
    World world;
    Car car = MakeCar(world);
    // The reset case has to lower the centre first, since resetting an untouched centre would move
    // nothing. The extra run lets the car settle again before its height is read.
    if (GetParam().prepare) {
        GetParam().prepare(car, world);
        world.Run(2.0f, kFrame);
    }
    float before = car.body->transform().position().y;
    Vector3 centreBefore = car.rigidbody().centerOfMass();
    GetParam().change(car, world);
    world.Run(2.0f, kFrame);
    // Guards against an empty pass: if the change left the centre where it was, an unchanged ride
    // height would say nothing about the mounts.
    ASSERT_GT(Distance(car.rigidbody().centerOfMass(), centreBefore), 0.1f) << "the centre of mass moved";
    EXPECT_NEAR(car.body->transform().position().y, before, 0.02f);
    for (auto* w : car.wheels)
        EXPECT_TRUE(w->isGrounded());
}

void Lower(Car& car, World&) {
    car.rigidbody().SetCenterOfMass(Vector3(0.0f, -0.4f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WheelMounts,
    ::testing::Values(MountCase{"centre lowered", nullptr, Lower},
                      MountCase{"centre reset", Lower,
                                [](Car& car, World&) { car.rigidbody().ResetCenterOfMass(); }},
                      MountCase{"collider added", nullptr,
                                [](Car& car, World& world) {
                                    GameObject& roof = world.CreateGameObject("Roof", &car.body->transform());
                                    // The roof rests on the body, its underside at 0.6 - 0.35 =
                                    // 0.25 meeting the body's top at 0.25. It covers the rear
                                    // half, so the centre of mass is drawn both up and back.
                                    roof.transform().SetLocalPosition(Vector3(0.0f, 0.6f, -1.0f));
                                    roof.AddComponent<BoxCollider>().SetSize(Vector3(1.8f, 0.7f, 2.0f));
                                }}),
    testsupport::CaseName());

}  // namespace
