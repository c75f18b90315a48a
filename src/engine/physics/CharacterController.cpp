/*
 * Moves an upright capsule through the Bullet world by sweeping it, without forces. Move first
 * pushes the capsule out of overlaps, then tries the motion as up, sideways and down, and only
 * afterwards writes the transform, flags and velocity and reports the contacts. The trial works on
 * a local centre and collects its outcome in an Attempt, so a step can be thrown away and tried
 * again. The Bullet callbacks share one rule for what may block, which leaves out triggers,
 * ignored layers and ignored pairs. SimpleMove adds falling on top of Move.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

// No rotation is used, so the swept capsule stays upright however the object is turned.
btTransform At(const Vector3& p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}
// Upper limit for the push-out, sideways and downward loops, so a tight corner cannot keep them
// running.
constexpr int kIterations = 4;
const Vector3 kUp(0.0f, 1.0f, 0.0f);

int ChildIndexOf(const btCollisionObject* object, int index) {
    const btCollisionShape* shape = object ? object->getCollisionShape() : nullptr;
    // The index names a part only in a compound. For a triangle mesh the same number is a
    // triangle, so it is replaced by -1, the value for an object without parts.
    return shape && shape->isCompound() ? index : -1;
}

// Whether the controller may be blocked by a collider: solid, on a layer it collides with, and not
// an ignored pair.
bool Blocks(const CharacterController& self, const Collider* other, PhysicsWorld& physics) {
    if (!other || other == &self || other->isTrigger()) return false;
    if (physics.GetIgnoreLayerCollision(self.gameObject().layer(), other->gameObject().layer())) return false;
    return !physics.GetIgnoreCollision(self, *other);
}

// Whether anything of a Bullet object may block the controller: its collider, or one of its body's
// parts. The rest (triggers, ignored layers and pairs, the rig's own hands) is skipped before Bullet
// computes a shape against it.
bool MayBlock(const CharacterController& self, const btCollisionObject* object, PhysicsWorld& physics) {
    if (!object || object == self.collisionObject()) return false;
    const btCollisionShape* shape = object->getCollisionShape();
    const int parts = shape && shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 0;
    if (parts == 0) return Blocks(self, physics.ColliderFromBullet(object, -1), physics);
    for (int i = 0; i < parts; ++i)
        if (Blocks(self, physics.ColliderFromBullet(object, i), physics)) return true;
    return false;
}

// Keeps the nearest blocking hit of a sweep together with its collider. Rejected hits return
// without calling the base class, so m_closestHitFraction is unchanged and a blocking hit further
// on can still be found.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const CharacterController& self, PhysicsWorld& physics, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          self(self),
          physics(physics),
          direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayBlock(self, static_cast<const btCollisionObject*>(proxy->m_clientObject), physics);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A normal that does not face the motion belongs to a surface being touched or left.
        // Counting it would stop a capsule that slides along a wall or moves off the floor.
        if (normal.dot(direction) > -1e-4f) return 1.0f;  // grazing or moving away
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* other = physics.ColliderFromBullet(result.m_hitCollisionObject,
                                                     ChildIndexOf(result.m_hitCollisionObject, child));
        // needsCollision lets a compound through if one part may block, so the part that was
        // really hit is tested again here.
        if (!Blocks(self, other, physics)) return 1.0f;
        collider = other;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }
    const CharacterController& self;
    PhysicsWorld& physics;
    btVector3 direction;
    Collider* collider = nullptr;
};

// Keeps the single deepest overlap of the probe. Since deepest starts at 0, contacts that are
// merely close (positive distance) are passed over.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const CharacterController& self, PhysicsWorld& physics,
                        const btCollisionObject& probe)
        : self(self), physics(physics), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &probe && MayBlock(self, object, physics);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= deepest) return 0.0f;
        bool probeIsA = a->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        Collider* collider = physics.ColliderFromBullet(
            other->getCollisionObject(), ChildIndexOf(other->getCollisionObject(), other->m_index));
        if (!Blocks(self, collider, physics)) return 0.0f;
        deepest = depth;
        // Bullet's normal points from B towards A. It is reversed when the probe is B, so push
        // leads out of the other object in both cases.
        push = FromBt(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        return 0.0f;
    }
    const CharacterController& self;
    PhysicsWorld& physics;
    const btCollisionObject& probe;
    float deepest = 0.0f;
    Vector3 push{0.0f};
};

}  // namespace

// One contact of a sweep. The distance is how far the capsule's centre travelled before touching,
// and moveLength is the full length of that sweep, including any skin width added to it.
struct CharacterController::Hit {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Collider* collider = nullptr;
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

// Outcome of one trial move. Nothing in the world changes until Move accepts it; landedSteep tells
// Move to try again without the step.
struct CharacterController::Attempt {
    Vector3 end{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Hit> hits;
    bool landedSteep = false;
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;
CharacterController::CharacterController(const CharacterController& other) : Collider(other) {
    *this = other;
}

// Copies the settings only. The flags, last velocity and fall speed of the target are not taken
// from the other controller.
CharacterController& CharacterController::operator=(const CharacterController& other) {
    Collider::operator=(other);
    capsuleHeight = other.capsuleHeight;
    capsuleRadius = other.capsuleRadius;
    capsuleCenter = other.capsuleCenter;
    skinWidth = other.skinWidth;
    stepOffset = other.stepOffset;
    slopeLimit = other.slopeLimit;
    minMoveDistance = other.minMoveDistance;
    return *this;
}

void CharacterController::SetHeight(float value) {
    if (!std::isfinite(value)) return;
    // Zero is allowed: ScaledHalfHeight never goes below the radius, so the capsule becomes a
    // sphere.
    capsuleHeight = std::max(value, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    if (!std::isfinite(value)) return;
    capsuleRadius = std::max(value, 0.0001f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& value) {
    if (!IsFinite(value)) return;
    capsuleCenter = value;
    ShapeChanged();
}

float CharacterController::ScaledRadius() const {
    Vector3 s = glm::abs(transform().lossyScale());
    return std::max(capsuleRadius * std::max(s.x, s.z), 0.0001f);
}

float CharacterController::ScaledHalfHeight() const {
    float h = capsuleHeight * std::abs(transform().lossyScale().y);
    // Half of the full height, caps included. Height 2 and radius 0.5 at scale 1 give 1, from
    // which MakeSweepShape derives a cylinder of 2 - 1 = 1.
    return std::max(h * 0.5f, ScaledRadius());
}

Vector3 CharacterController::WorldCenter() const {
    return transform().TransformPoint(capsuleCenter);
}

// Uses the same formulas as the scaled getters, but with the scale passed in. Both must stay in
// step, or the shape others collide with would differ from the one that is swept.
std::unique_ptr<btCollisionShape> CharacterController::CreateCollisionShape(const Vector3& lossyScale) const {
    Vector3 s = glm::abs(lossyScale);
    float r = std::max(capsuleRadius * std::max(s.x, s.z), 0.0001f);
    float cylinder = std::max(capsuleHeight * s.y - 2.0f * r, 0.0f);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btConvexShape> CharacterController::MakeSweepShape() const {
    float r = ScaledRadius();
    return std::make_unique<btCapsuleShape>(r, std::max(2.0f * ScaledHalfHeight() - 2.0f * r, 0.0f));
}

bool CharacterController::Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to,
                                Hit& hit) const {
    float length = Distance(from, to);
    // So short a sweep has no usable direction, and the divisions by length below need it above
    // zero.
    if (length < 1e-7f) return false;
    PhysicsWorld& physics = PhysicsWorld::Current();
    SweepCallback callback(*this, physics, ToBt(from), ToBt(to));
    physics.bulletWorld().convexSweepTest(&shape, At(from), At(to), callback, 0.0f);
    if (!callback.hasHit() || !callback.collider) return false;
    // The fraction runs from 0 to 1 along the path: 0.25 on a sweep of 2 m is a distance of 0.5 m.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = Normalized(FromBt(callback.m_hitNormalWorld));
    hit.collider = callback.collider;
    hit.moveDirection = (to - from) / length;
    hit.moveLength = length;
    return true;
}

// Sweeps cannot start inside geometry, so the capsule is first pushed out of anything it overlaps
// (a transform written into a wall, a body that moved onto it).
Vector3 CharacterController::RecoverFromPenetration(const btConvexShape& shape, Vector3 center) const {
    PhysicsWorld& physics = PhysicsWorld::Current();
    // A temporary object for the query that is never added to the world. It borrows the shape,
    // which must outlive this call.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    for (int i = 0; i < kIterations; ++i) {
        probe.setWorldTransform(At(center));
        PenetrationCallback callback(*this, physics, probe);
        physics.bulletWorld().contactTest(&probe, callback);
        if (callback.deepest <= 1e-4f) break;
        // Moves a hair further than the depth so the next test finds the capsule free. Each pass
        // solves one contact, so a corner takes several; after the last pass the centre is
        // returned as it is.
        center += callback.push * (callback.deepest + 1e-4f);
    }
    return center;
}

bool CharacterController::IsWalkable(const Vector3& normal) const {
    float limit = std::clamp(slopeLimit, 0.0f, 90.0f);
    // The normal's y is the cosine of the slope angle. A limit of 45 degrees needs about 0.7071,
    // and the small tolerance accepts a slope exactly at the limit.
    return normal.y >= std::cos(limit * 3.14159265358979f / 180.0f) - 1e-4f;
}

// A capsule touches an edge with its round bottom, which looks like a gentle slope. A contact higher
// above the feet than stepOffset is an edge the controller may not climb unless a probe just beyond
// it finds the same surface (then it is a real slope, judged by its angle).
bool CharacterController::IsHighEdge(const Hit& hit, float footHeight) const {
    if (hit.point.y - footHeight <= stepOffset + 1e-3f) return false;
    Vector3 across(hit.normal.x, 0.0f, hit.normal.z);
    // A normal pointing straight up or down has no sideways part, so there is no direction in
    // which to probe beyond the contact.
    if (SqrMagnitude(across) < 1e-8f) return false;
    across = Normalized(across);
    // The normal points back at the capsule, so subtracting it goes past the edge. The ray drops
    // from 5 cm above the contact to 5 cm below, 2 cm further in.
    Vector3 from = hit.point + kUp * 0.05f - across * 0.02f;
    Vector3 to = hit.point - kUp * 0.05f - across * 0.02f;
    PhysicsWorld& physics = PhysicsWorld::Current();
    struct Probe : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const btCollisionObject* self = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != self &&
                   !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    } ray(ToBt(from), ToBt(to));
    ray.self = collisionObject();
    physics.bulletWorld().rayTest(ToBt(from), ToBt(to), ray);
    // Nothing beyond the contact means there is no slope that continues there, so it counts as an
    // edge.
    if (!ray.hasHit()) return true;
    Vector3 surface = Normalized(FromBt(ray.m_hitNormalWorld));
    // A surface within 5 degrees of the contact normal is the same slope; a larger difference
    // means the round bottom rests on a corner.
    return Dot(surface, hit.normal) < std::cos(5.0f * 3.14159265358979f / 180.0f);
}

Vector3 CharacterController::SlideSideways(const btConvexShape& shape, Vector3 center, const Vector3& motion,
                                           float footHeight, Attempt& attempt) const {
    Vector3 remaining = motion;
    for (int i = 0; i < kIterations; ++i) {
        float length = Magnitude(remaining);
        if (length < 1e-6f) break;
        Hit hit;
        if (!Sweep(shape, center, center + remaining, hit)) {
            center += remaining;
            break;
        }
        Vector3 direction = remaining / length;
        // Stops skinWidth before the surface, so the next sweep does not start in contact. A hit
        // already closer than that gives 0, not a step backwards.
        float travel = std::clamp(hit.distance - skinWidth, 0.0f, length);
        center += direction * travel;
        attempt.hits.push_back(hit);
        remaining = direction * (length - travel);
        if (IsWalkable(hit.normal) && !IsHighEdge(hit, footHeight)) {
            // Removes the part of the motion that goes into the slope, so the rest runs uphill.
            // Moving (1, 0, 0) against a normal of (-0.5, 0.866, 0) leaves (0.75, 0.433, 0).
            remaining -= hit.normal * Dot(remaining, hit.normal);
        } else {
            attempt.flags = attempt.flags | CollisionFlags::Sides;
            // The normal is flattened, so a steep surface acts as an upright wall and sliding
            // along it gains no height.
            Vector3 wall(hit.normal.x, 0.0f, hit.normal.z);
            if (SqrMagnitude(wall) < 1e-8f) break;
            wall = Normalized(wall);
            remaining -= wall * Dot(remaining, wall);
        }
        // Once the rest no longer points along the wanted motion, going on would make the capsule
        // bounce back out of a corner.
        if (Dot(remaining, motion) <= 0.0f) break;
    }
    return center;
}

Vector3 CharacterController::SlideDown(const btConvexShape& shape, Vector3 center, float distance,
                                       Attempt& attempt) const {
    Vector3 remaining = -kUp * distance;
    for (int i = 0; i < kIterations; ++i) {
        float length = Magnitude(remaining);
        // Even with no distance to fall, the sweep looks straight down by skinWidth. This is how a
        // controller at rest finds the ground and gets its Below flag.
        Vector3 direction = length > 1e-6f ? remaining / length : -kUp;
        Hit hit;
        // Reaching skinWidth further finds (and snaps onto) ground that is just out of reach.
        if (!Sweep(shape, center, center + direction * (length + skinWidth), hit)) {
            // A miss moves by the distance asked for, without the extra reach.
            center += remaining;
            break;
        }
        float travel = std::max(0.0f, hit.distance - skinWidth);
        center += direction * travel;
        attempt.hits.push_back(hit);
        // Steep ground counts as Below as well; whether one can stand on it is decided separately
        // on the next line.
        if (hit.normal.y > 1e-3f) attempt.flags = attempt.flags | CollisionFlags::Below;
        // Stops on walkable ground, so a standing controller does not creep downhill.
        if (IsWalkable(hit.normal)) break;
        attempt.landedSteep = true;
        remaining = direction * std::max(0.0f, length - travel);
        // On steep ground the rest of the fall turns along the slope. Falling (0, -1, 0) onto a
        // normal of (0.866, 0.5, 0) leaves (0.433, -0.75, 0).
        remaining -= hit.normal * Dot(remaining, hit.normal);
        if (Magnitude(remaining) < 1e-6f) break;
    }
    return center;
}

CharacterController::Attempt CharacterController::Try(const btConvexShape& shape, Vector3 center,
                                                      const Vector3& motion, float stepUp) const {
    Attempt attempt;
    // Taken before the capsule is lifted, so edge heights are measured from the starting ground.
    // The skin width is the gap kept below the capsule.
    float footHeight = center.y - ScaledHalfHeight() - skinWidth;
    float rise = std::max(motion.y, 0.0f);
    float raised = 0.0f;
    if (rise + stepUp > 0.0f) {
        Hit hit;
        float wanted = rise + stepUp;
        float travel = wanted;
        if (Sweep(shape, center, center + kUp * wanted, hit)) {
            travel = std::clamp(hit.distance - skinWidth, 0.0f, wanted);
            // A ceiling met while only lifting for a step shortens the lift but is not reported,
            // since the caller did not ask to go up.
            if (rise > 0.0f) {
                attempt.hits.push_back(hit);
                attempt.flags = attempt.flags | CollisionFlags::Above;
            }
        }
        center += kUp * travel;
        // Only the lift for the step is taken back on the way down, not the upward motion asked
        // for. If a ceiling allows 0.2 of a 0.3 step, 0.2 is returned.
        raised = std::max(0.0f, travel - rise);
    }
    center = SlideSideways(shape, center, Vector3(motion.x, 0.0f, motion.z), footHeight, attempt);
    center = SlideDown(shape, center, raised + std::max(-motion.y, 0.0f), attempt);
    attempt.end = center;
    return attempt;
}

CollisionFlags CharacterController::Move(const Vector3& motionIn) {
    if (!isActiveAndEnabled() || !isInWorld()) {
        Debug::LogWarning("CharacterController.Move called on an inactive controller");
        return CollisionFlags::None;
    }
    if (!IsFinite(motionIn)) {
        Debug::LogWarning("CharacterController.Move: refusing a non-finite motion on '" +
                          gameObject().name() + "'");
        return flags;
    }
    // A tiny motion counts as none, yet the rest still runs, so overlaps are resolved and the
    // ground flag is renewed.
    Vector3 motion = Magnitude(motionIn) < minMoveDistance ? Vector3(0.0f) : motionIn;
    PhysicsWorld& physics = PhysicsWorld::Current();
    physics.SyncTransforms();
    auto shape = MakeSweepShape();
    Vector3 start = WorldCenter();
    Vector3 center = RecoverFromPenetration(*shape, start);

    // Steps need sideways motion, and not while rising, where the lift would add to a jump.
    bool stepping = stepOffset > 0.0f && motion.y <= 0.0f && (motion.x != 0.0f || motion.z != 0.0f);
    Attempt attempt = Try(*shape, center, motion, stepping ? stepOffset : 0.0f);
    // A step that lands on a slope too steep to stand on is not taken.
    if (stepping && attempt.landedSteep) attempt = Try(*shape, center, motion, 0.0f);

    // Measured from before the push-out, so that correction is part of both the new position and
    // the velocity.
    Vector3 moved = attempt.end - start;
    // Adds the difference instead of writing the centre, because the capsule's centre may be
    // offset from the transform's position.
    transform().SetPosition(transform().position() + moved);
    SyncPoseNow();
    flags = attempt.flags;
    float dt = World::Current().deltaTime();
    lastVelocity = dt > 0.0f ? moved / dt : Vector3(0.0f);

    // Reports go out after the pose, flags and velocity are final, so a receiver sees the finished
    // move. A collider met in several sweeps is reported once for each.
    for (const Hit& hit : attempt.hits) {
        ControllerColliderHit report;
        report.controller = this;
        report.collider = hit.collider;
        report.rigidbody = hit.collider->attachedRigidbody();
        report.gameObject = &hit.collider->gameObject();
        report.transform = &hit.collider->transform();
        report.point = hit.point;
        report.normal = hit.normal;
        report.moveDirection = hit.moveDirection;
        report.moveLength = hit.moveLength;
        physics.DeliverControllerHit(*this, report);
    }
    return flags;
}

// Uses x and z of the speed as metres per second and ignores y, which comes from the fall speed
// kept between calls.
bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = World::Current().deltaTime();
    if (isGrounded()) simpleMoveFallSpeed = 0.0f;
    // Gravity is added after the reset, so a grounded controller is still pressed down a little.
    // At -9.81 and a step of 0.02 s that is -0.1962 m/s, or about 4 mm.
    simpleMoveFallSpeed += PhysicsWorld::Current().gravity().y * dt;
    Move(Vector3(speed.x * dt, simpleMoveFallSpeed * dt, speed.z * dt));
    // Landing clears the speed at once, so walking off a ledge next starts a fresh fall.
    if (isGrounded()) simpleMoveFallSpeed = 0.0f;
    return isGrounded();
}

}  // namespace engine
