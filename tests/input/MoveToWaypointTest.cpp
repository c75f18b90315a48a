/*
 * Sends a platform along a chain of waypoints in fixed frames and checks where it is at chosen
 * times. Build lays out A, B and C one metre apart and starts the mover at A's position, heading
 * for B. Reaching a waypoint hands over to that waypoint's own Destination; C has none, so the
 * trip ends there.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "input/MoveToWaypoint.h"
#include "input/Waypoint.h"

namespace Torvik {
namespace {

using engine::Vector3;

constexpr float kFrame = 0.02f;  // one physics step per frame

class MoveToWaypointTest : public ::testing::Test {
protected:
    Waypoint& Point(const char* name, const Vector3& position) {
        auto& object = world.CreateGameObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<Waypoint>();
    }
    // The parameters cover the variations the tests need: with or without a Rigidbody, speed in
    // metres per second, and the wait before each leg in seconds.
    void Build(bool withBody, float speed, float delay) {
        world.Build([&] {
            Waypoint& a = Point("A", Vector3(0, 0, 0));
            b = &Point("B", Vector3(1, 0, 0));
            c = &Point("C", Vector3(1, 0, 1));
            a.Destination = b;
            b->Destination = c;
            auto& object = world.CreateGameObject("Platform");
            if (withBody) object.AddComponent<engine::Rigidbody>();
            mover = &object.AddComponent<MoveToWaypoint>();
            mover->Destination = b;
            mover->MovementSpeed = speed;
            mover->StartDelay = delay;
        });
    }
    Vector3 Position() const { return mover->transform().position(); }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Plain truncation could lose a frame when a
        // quotient such as 0.7 / 0.02 lands just under 35.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            world.Step(kFrame);
    }

    engine::World world;
    Waypoint* b = nullptr;
    Waypoint* c = nullptr;
    MoveToWaypoint* mover = nullptr;
};

// At 1 m/s with a 1 s delay the mover waits until 1 s, reaches B at 2 s, waits until 3 s and
// reaches C at 4 s. The checks stay clear of these moments.
TEST_F(MoveToWaypointTest, AChainWaitsBeforeEachLegAndStopsAtItsEnd) {
    Build(true, 1.0f, 1.0f);
    Seconds(0.1f);
    EXPECT_TRUE(mover->GetComponent<engine::Rigidbody>()->isKinematic());
    Seconds(0.8f);
    EXPECT_EQ(Position(), Vector3(0, 0, 0)) << "still waiting at the start";

    Seconds(1.2f);  // 2.1 s: the leg to B took 1 s
    EXPECT_NEAR(glm::length(Position() - b->transform().position()), 0.0f, 1e-4f);
    // On arrival at B the target has already advanced, and ReachedDestination stays false until
    // the end of the chain.
    EXPECT_EQ(mover->Destination.get(), c);
    EXPECT_FALSE(mover->ReachedDestination);
    Seconds(0.7f);  // 2.8 s: waiting at B
    EXPECT_NEAR(glm::length(Position() - b->transform().position()), 0.0f, 1e-4f);

    Seconds(1.5f);  // 4.3 s
    EXPECT_NEAR(glm::length(Position() - c->transform().position()), 0.0f, 1e-4f);
    EXPECT_TRUE(mover->ReachedDestination);
    Seconds(1.0f);
    EXPECT_NEAR(glm::length(Position() - c->transform().position()), 0.0f, 1e-4f);
}

// A frame could cover 100 * 0.02 = 2 m, twice the length of a leg, so the step has to be cut at
// the waypoint.
TEST_F(MoveToWaypointTest, AFastMoverNeverStepsPastItsWaypoint) {
    Build(true, 100.0f, 0.0f);
    float furthestX = 0.0f;
    for (int i = 0; i < 20; ++i) {
        world.Step(kFrame);
        // Keeps the maximum, so an overshoot that is corrected in a later frame still fails.
        furthestX = std::max(furthestX, Position().x);
        EXPECT_LE(Position().z, 1.0f + 1e-5f);
    }
    EXPECT_LE(furthestX, 1.0f + 1e-5f);
    EXPECT_NEAR(glm::length(Position() - c->transform().position()), 0.0f, 1e-4f);
    EXPECT_TRUE(mover->ReachedDestination);
}

TEST_F(MoveToWaypointTest, PositionDifferenceIsTheMovementOfTheLastFrame) {
    Build(true, 1.0f, 0.0f);
    Seconds(0.2f);
    EXPECT_NEAR(mover->PositionDifference.x, kFrame * 1.0f, 1e-4f);
    // An inactive mover must reset the difference to zero, not keep the last 0.02 m.
    mover->IsActive = false;
    Seconds(0.1f);
    EXPECT_NEAR(glm::length(mover->PositionDifference), 0.0f, 1e-6f);
}

// Without a body neither the position nor the destination changes, even after a full second.
TEST_F(MoveToWaypointTest, WithoutARigidBodyItStaysPut) {
    Build(false, 1.0f, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    EXPECT_EQ(mover->Destination.get(), b);
}

}  // namespace
}  // namespace Torvik
