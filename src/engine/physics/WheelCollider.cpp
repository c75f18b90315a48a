/*
 * Simulates wheels with suspension rays instead of collision shapes. A world service groups
 * enabled wheels by the Rigidbody above them and keeps a btRaycastVehicle for each group. Before a
 * physics step it rebuilds vehicles marked dirty, copies the wheels' current settings into Bullet
 * and applies the suspension and tyre impulses; after the step it writes contact, speed and pose
 * back to the wheels. A wheel's index in the group's list is also its index in Bullet, so a change
 * to the list must be followed by a rebuild.
 */
#include "engine/physics/WheelCollider.h"
#include "engine/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace physics_detail;

namespace {

constexpr float Rad = 3.14159265358979f / 180.0f;

// Suspension rays see solid colliders other than the vehicle's own body.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // Both references are kept, so the raycaster must not be used after the chassis is gone.
    WheelRaycaster(PhysicsWorld& physics, const btRigidBody& chassis) : physics(physics), chassis(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            const btCollisionObject* chassis = nullptr;
            // Replaces Bullet's own group and mask test. The chassis is left out because the rays
            // start at the wheel mounts, where they could hit the vehicle itself; objects without
            // contact response do not hold a wheel up.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return object != chassis &&
                       !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
        } callback(from, to);
        // Has to be set before the ray test; with the default null the chassis would count as
        // ground.
        callback.chassis = &chassis;
        physics.bulletWorld().rayTest(from, to, callback);
        // Null tells Bullet that the wheel is in the air.
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        // Bullet gets the suspension length from this fraction. With travel 0.3 and radius 0.5 the
        // ray is 0.8 long; a hit at 0.75 is 0.6 away, which leaves a suspension length of 0.1.
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    PhysicsWorld& physics;
    const btRigidBody& chassis;
};

}  // namespace

// The vehicles of one world: one Bullet raycast vehicle per rigid body that carries wheels.
class VehicleSystem : public WorldService, public PhysicsConstraintOwner {
public:
    // The btRaycastVehicle holds raw pointers to the chassis and the raycaster. It is declared
    // after the raycaster so that it is destroyed first.
    struct Vehicle {
        Ref<Rigidbody> body;
        // The body the vehicle was built on, compared before each step to notice a replaced one.
        btRigidBody* chassis = nullptr;
        std::vector<Ref<WheelCollider>> wheels;
        std::unique_ptr<WheelRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> bullet;
        btRaycastVehicle::btVehicleTuning tuning;
        bool dirty = true;
    };

    ~VehicleSystem() override {
        for (auto& v : vehicles)
            Remove(*v);
    }

    // A wheel with no Rigidbody above it joins no vehicle. Nothing is built here: the dirty flag
    // leaves that to the next step, so several wheels added together cost one rebuild.
    void AddWheel(WheelCollider& wheel) {
        Rigidbody* body = wheel.GetComponentInParent<Rigidbody>();
        if (!body) return;
        Vehicle* v = Find(body);
        if (!v) {
            vehicles.push_back(std::make_unique<Vehicle>());
            v = vehicles.back().get();
            v->body = Ref<Rigidbody>(body);
        }
        v->wheels.emplace_back(&wheel);
        v->dirty = true;
        Watch();
    }

    void RemoveWheel(WheelCollider& wheel) {
        // Searches all vehicles rather than looking up the wheel's parent, which may have changed
        // since the wheel was added. Dead references are dropped along the way.
        for (auto& v : vehicles) {
            auto& w = v->wheels;
            auto it = std::remove_if(w.begin(), w.end(),
                                     [&](const Ref<WheelCollider>& r) { return !r || r.get() == &wheel; });
            if (it != w.end()) {
                w.erase(it, w.end());
                // The wheels behind the removed one have moved down an index, so Bullet's list no
                // longer matches.
                v->dirty = true;
            }
        }
        Prune();
    }

    void OnBeforePhysicsStep() override {
        // Runs first so that the loop does not meet vehicles whose body is gone or whose wheels
        // have all left.
        Prune();
        float dt = world().fixedDeltaTime();
        for (auto& v : vehicles) {
            Rigidbody* body = v->body.get();
            // A different Bullet body means that the vehicle still points at the old one.
            if (v->bullet && (!body || body->bulletBody() != v->chassis)) v->dirty = true;
            if (v->dirty) Rebuild(*v);
            if (!v->bullet) continue;
            Drive(*v, dt);
            // The suspension and tyre impulses land before the step, with gravity, rather than as a
            // Bullet action after it: so a vehicle at rest on its springs reads a velocity of zero,
            // not the upward impulse that will cancel the next step's gravity.
            v->bullet->updateVehicle(dt);
        }
    }

    void OnAfterPhysicsStep() override {
        float dt = world().fixedDeltaTime();
        for (auto& v : vehicles)
            if (v->bullet) Read(*v, dt);
    }

    void OnBodyLeaving(Rigidbody& body) override {
        for (auto& v : vehicles)
            if (v->bullet && v->body.get() == &body) {
                // The vehicle's raw chassis pointer must not outlast the body's stay in the world.
                // The wheel list is kept.
                Remove(*v);
                v->dirty = true;
            }
    }

private:
    Vehicle* Find(Rigidbody* body) {
        for (auto& v : vehicles)
            if (v->body.get() == body) return v.get();
        return nullptr;
    }

    void Watch() {
        // Registers for the step callbacks once; Prune() unregisters when the last vehicle goes,
        // and a later wheel registers again.
        if (watching) return;
        physics = &PhysicsWorld::Current();
        physics->AddConstraintOwner(*this);
        watching = true;
    }

    void Prune() {
        for (auto& v : vehicles)
            if (!v->body || v->wheels.empty()) Remove(*v);
        std::erase_if(vehicles,
                      [](const std::unique_ptr<Vehicle>& v) { return !v->body || v->wheels.empty(); });
        if (vehicles.empty() && watching) {
            physics->RemoveConstraintOwner(*this);
            watching = false;
        }
    }

    void Remove(Vehicle& v) {
        // The vehicle goes before the raycaster it points to. The wheel list and the dirty flag
        // are left alone, since Rebuild() starts with this call.
        v.bullet.reset();
        v.raycaster.reset();
        v.chassis = nullptr;
    }

    void Rebuild(Vehicle& v) {
        Remove(v);
        v.dirty = false;
        Rigidbody* body = v.body.get();
        if (!body || !body->isInWorld() || !physics) return;
        btRigidBody* chassis = body->bulletBody();
        if (!chassis) return;
        v.chassis = chassis;
        v.raycaster = std::make_unique<WheelRaycaster>(*physics, *chassis);
        v.bullet = std::make_unique<btRaycastVehicle>(v.tuning, chassis, v.raycaster.get());
        // Right is X, up is Y and forward is Z.
        v.bullet->setCoordinateSystem(0, 1, 2);
        btTransform toChassis = chassis->getWorldTransform().inverse();
        for (auto& ref : v.wheels) {
            WheelCollider& w = *ref;
            // Bullet wants the mount relative to the chassis, whose origin is the centre of mass:
            // a mount at (1, 0, 2) on an unrotated body centred at (0, 0.5, 0) becomes (1, -0.5,
            // 2).
            btVector3 connection = toChassis * ToBt(w.transform().TransformPoint(w.center));
            v.bullet->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               std::max(w.suspensionDistance, 0.0f), std::max(w.radius, 0.01f), v.tuning,
                               false);
        }
        // Engine force does not wake a sleeping body in Bullet, so a parked vehicle that fell
        // asleep would not drive off.
        chassis->setActivationState(DISABLE_DEACTIVATION);
    }

    // Bullet's suspension is per unit of chassis mass and its brake is an impulse per step; the
    // wheel's spring and torques are converted accordingly. Grip is Bullet's friction slip scaled by
    // the larger of the two stiffnesses. Each wheel is mounted anew every step from where it sits on
    // the body, so a moved centre of mass (or a changed collider) keeps the wheels in place.
    void Drive(Vehicle& v, float dt) {
        // A body with no inverse mass counts as 1 here, which avoids a division by zero.
        float chassisMass = v.chassis->getInvMass() > 0.0f ? 1.0f / v.chassis->getInvMass() : 1.0f;
        btTransform toChassis = v.chassis->getWorldTransform().inverse();
        int grounded = 0;  // as the last step left them
        for (auto& ref : v.wheels)
            grounded += ref && ref->grounded ? 1 : 0;
        // Bounded by both lists, as they are matched by index.
        for (int i = 0; i < v.bullet->getNumWheels() && i < static_cast<int>(v.wheels.size()); ++i) {
            WheelCollider* w = v.wheels[static_cast<size_t>(i)].get();
            if (!w) continue;
            btWheelInfo& info = v.bullet->getWheelInfo(i);
            info.m_chassisConnectionPointCS = toChassis * ToBt(w->transform().TransformPoint(w->center));
            float travel = std::max(w->suspensionDistance, 0.0f);
            info.m_suspensionRestLength1 = travel;
            // Bullet takes this one in centimetres: 0.3 becomes 30.
            info.m_maxSuspensionTravelCm = travel * 100.0f;
            // The floor also protects the divisions by r below.
            info.m_wheelsRadius = std::max(w->radius, 0.01f);
            // Bullet multiplies by the chassis mass again: a spring of 30000 on a 1500 kg chassis
            // is passed as 20.
            info.m_suspensionStiffness = std::max(w->suspensionSpring.spring, 0.0f) / chassisMass;
            info.m_wheelsDampingCompression = std::max(w->suspensionSpring.damper, 0.0f) / chassisMass;
            info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
            info.m_maxSuspensionForce = 1e7f;
            info.m_frictionSlip =
                1.2f * std::max(0.0f, std::max(w->forwardFriction.stiffness, w->sidewaysFriction.stiffness));
            info.m_rollInfluence = 0.1f;
            float r = info.m_wheelsRadius;
            float motor = std::isfinite(w->motorTorque) ? w->motorTorque : 0.0f;
            // Torque over radius is a force, and times dt an impulse: 300 at radius 0.3 is 1000,
            // or 20 over 0.02 s. Negative and non-finite torques count as no brake.
            float brake = std::isfinite(w->brakeTorque) ? std::max(w->brakeTorque, 0.0f) / r * dt : 0.0f;
            // Rolling loss applies only to a wheel on the ground with neither motor nor brake. The
            // grounded wheels share the mass: 1200 kg on four wheels is 300 each.
            if (motor == 0.0f && brake == 0.0f && w->grounded)
                brake = DampingImpulse(*w, chassisMass / static_cast<float>(std::max(grounded, 1)), dt);
            v.bullet->applyEngineForce(motor / r, i);
            v.bullet->setBrake(brake, i);
            v.bullet->setSteeringValue(std::isfinite(w->steerAngle) ? w->steerAngle * Rad : 0.0f, i);
        }
    }

    // A free-rolling wheel loses wheelDampingRate of its rolling speed per second, as a body's drag
    // takes its velocity: the impulse that does so for the wheel's share of the chassis mass.
    static float DampingImpulse(const WheelCollider& w, float massShare, float dt) {
        float rate = std::isfinite(w.wheelDampingRate) ? std::max(w.wheelDampingRate, 0.0f) : 0.0f;
        // Turns per minute to speed at the rim: 60 rpm is 6.28 rad/s, or 3.14 units per second at
        // radius 0.5.
        float rollingSpeed =
            std::abs(w.turnRpm) * 2.0f * 3.14159265358979f / 60.0f * std::max(w.radius, 0.01f);
        // Stays below 1 for any rate, so the loss never exceeds the rolling speed. Rate 2 at dt
        // 0.02 gives 0.04 / 1.04 = 0.038; with 300 kg at 3.14 the impulse is about 36.
        float share = rate * dt / (1.0f + rate * dt);
        return massShare * rollingSpeed * share;
    }

    void Read(Vehicle& v, float dt) {
        for (int i = 0; i < v.bullet->getNumWheels() && i < static_cast<int>(v.wheels.size()); ++i) {
            WheelCollider* w = v.wheels[static_cast<size_t>(i)].get();
            if (!w) continue;
            // Updating the wheel's transform clears Bullet's contact flag, so it is read first.
            w->grounded = v.bullet->getWheelInfo(i).m_raycastInfo.m_isInContact;
            // false takes the chassis pose itself rather than its interpolated one, so the wheel
            // matches the step just run.
            v.bullet->updateWheelTransform(i, false);
            const btWheelInfo& info = v.bullet->getWheelInfo(i);
            float turn = dt > 0.0f ? info.m_deltaRotation / dt : 0.0f;  // radians per second
            // A turn of 0.2 rad in 0.02 s is 10 rad/s, or about 95.5 rpm.
            w->turnRpm = turn * 60.0f / (2.0f * 3.14159265358979f);
            // Wrapping keeps the angle small enough for float precision; fmod keeps the sign, so
            // rolling backwards gives negative angles.
            w->spinDegrees = std::fmod(w->spinDegrees + info.m_deltaRotation / Rad, 360.0f);
            // This is the centre of the wheel at its current suspension length, not the point
            // where it touches the ground.
            w->contactCenter = FromBt(info.m_worldTransform.getOrigin());
            w->hasPose = true;
        }
    }

    std::vector<std::unique_ptr<Vehicle>> vehicles;
    PhysicsWorld* physics = nullptr;
    bool watching = false;
};

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;
WheelCollider::WheelCollider(const WheelCollider& other) : Collider(other) {
    *this = other;
}

// Copies settings only. Contact, speed, spin and pose are results that Read() writes for each
// wheel, so they are left out.
WheelCollider& WheelCollider::operator=(const WheelCollider& other) {
    Collider::operator=(other);
    mass = other.mass;
    radius = other.radius;
    wheelDampingRate = other.wheelDampingRate;
    suspensionDistance = other.suspensionDistance;
    forceAppPointDistance = other.forceAppPointDistance;
    center = other.center;
    suspensionSpring = other.suspensionSpring;
    forwardFriction = other.forwardFriction;
    sidewaysFriction = other.sidewaysFriction;
    steerAngle = other.steerAngle;
    motorTorque = other.motorTorque;
    brakeTorque = other.brakeTorque;
    return *this;
}

std::unique_ptr<btCollisionShape> WheelCollider::CreateCollisionShape(const Vector3& /*lossyScale*/) const {
    // A wheel has no solid shape; its ground contact comes from the suspension ray alone.
    return nullptr;
}

void WheelCollider::OnEnable() {
    Collider::OnEnable();
    World::Current().Service<VehicleSystem>().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    // Looked up with a null test, because the service may not be there when a wheel is disabled.
    if (auto* vehicles = World::Current().FindService<VehicleSystem>()) vehicles->RemoveWheel(*this);
    // A wheel outside any vehicle gets no more updates from Read(), so the last contact and speed
    // would otherwise stay.
    grounded = false;
    turnRpm = 0.0f;
    Collider::OnDisable();
}

bool WheelCollider::isGrounded() const {
    return grounded;
}
float WheelCollider::rpm() const {
    return turnRpm;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Vector3 up = transform().up();
    // Until a step has supplied a pose, the wheel is shown hanging at full travel below its mount.
    position = hasPose ? contactCenter : transform().TransformPoint(center) - up * suspensionDistance;
    // Applied from right to left: the wheel spins about its axle, then steers, then follows the
    // body, so the axle turns with the steering. The steering angle is the current one, while the
    // spin is from the last step.
    rotation = transform().rotation() * AngleAxis(steerAngle, Vector3(0, 1, 0)) *
               AngleAxis(spinDegrees, Vector3(1, 0, 0));
}

}  // namespace engine
