/*
 * Ties two Bullet bodies, or one body and the world, with a 6-dof constraint and rebuilds it when
 * the components behind it change. Setters store values, capture the frames where needed and mark
 * the joint dirty; OnBeforePhysicsStep then rebuilds if necessary, lets the joint type set its
 * axes and adds drive impulses before the solver runs. OnAfterPhysicsStep turns the solver's
 * feedback and those impulses into a force and torque at the anchor, then either breaks the joint
 * or calls AfterStep. The shared state is in Native, whose two body pointers are set only while a
 * constraint exists.
 */
#include "engine/physics/Joint.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointMassScaleSolver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace physics_detail;

namespace {

// Rotation whose x axis is along primary and whose y axis is secondary made perpendicular.
Quaternion FrameFromAxes(Vector3 primary, Vector3 secondary) {
    if (SqrMagnitude(primary) < 1e-12f) primary = Vector3(1, 0, 0);
    Vector3 x = Normalized(primary);
    Vector3 z = Cross(x, secondary);
    // A secondary axis that is zero or parallel to x gives no plane, so a world axis well away
    // from x replaces it. With both axes (0,1,0), x.y is 1, (0,0,1) is taken, z becomes (1,0,0)
    // and y becomes (0,0,1).
    if (SqrMagnitude(z) < 1e-12f) z = Cross(x, std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
    z = Normalized(z);
    Vector3 y = Cross(z, x);
    glm::mat3 m(x, y, z);
    return Normalize(glm::quat_cast(m));
}

Joint::Frame FrameOf(const btTransform& t) {
    return Joint::Frame{FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace

// Lives on the heap so that the address of feedback, which Bullet keeps, stays the same for as
// long as the constraint exists.
struct Joint::Native {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    btRigidBody* a = nullptr;  // this joint's body
    btRigidBody* b = nullptr;  // the connected body; null for the world
    PhysicsWorld* world = nullptr;
    Quaternion connectedFrameRotation{1, 0, 0, 0};  // joint frame in the connected (or world) frame
    Quaternion ownFrameRotation{1, 0, 0, 0};        // joint frame in this object's frame
    bool captured = false;
    // Asks the next OnBeforePhysicsStep for a rebuild; it starts true so that a new joint gets
    // built.
    bool dirty = true;
    // Set by Break; it keeps OnEnable, Build and both step hooks from reviving the joint before it
    // is destroyed.
    bool broken = false;
    // Whether the joint is registered with world, so that it is added and removed once per
    // enabling.
    bool ownerAdded = false;
    Vector3 driveLinear{0.0f};    // impulse the drives gave this body this step, at the anchor
    Vector3 driveAngular{0.0f};   // angular impulse of the drives this step
    Ref<Rigidbody> ownRigidbody;  // the body on this object, found once and again when it goes
    Frame worldFrame;             // the connected frame while tied to the world (it never moves)
    int builds = 0;               // Bullet constraints made so far
    JointMassScaleSolver::Scales scales;
};

Joint::NativeSlot::NativeSlot() : p(std::make_unique<Native>()) {}
Joint::NativeSlot::~NativeSlot() = default;
Joint::NativeSlot::NativeSlot(const NativeSlot&) : p(std::make_unique<Native>()) {}

Joint::Joint() = default;
Joint::~Joint() {
    Teardown();
}
// The native state is default-made here and the assignment leaves it alone, so the new joint
// starts without a constraint and with nothing captured.
Joint::Joint(const Joint& other) : Component(other), PhysicsConstraintOwner() {
    *this = other;
}

Joint& Joint::operator=(const Joint& other) {
    Component::operator=(other);
    breakForce = other.breakForce;
    breakTorque = other.breakTorque;
    massScale = other.massScale;
    connectedMassScale = other.connectedMassScale;
    connected = other.connected;
    connectedWasSet = other.connectedWasSet;
    anchorLocal = other.anchorLocal;
    connectedAnchorLocal = other.connectedAnchorLocal;
    autoConfigure = other.autoConfigure;
    primaryAxis = other.primaryAxis;
    collideConnected = other.collideConnected;
    return *this;
}

void Joint::OnCopied(CopyMap& map) {
    map.Remap(connected);
    // The frames must be taken from the copy's own pose, so Awake is made to capture again.
    native.p->captured = false;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected = Ref<Rigidbody>(body);
    // Tells a joint tied to the world on purpose from one whose connected body has since been
    // destroyed; passing null selects the world.
    connectedWasSet = body != nullptr;
    if (awoken()) Reconnect();
}

void Joint::SetAnchor(const Vector3& value) {
    if (!IsFinite(value) || value == anchorLocal) return;
    anchorLocal = value;
    // Moves the connected anchor along with the new one, so the change opens no gap for the
    // constraint to close. The captured rotations stay, so angles still count from the earlier
    // pose.
    if (autoConfigure && awoken()) AutoConfigure();
    native.p->dirty = true;
}

void Joint::SetConnectedAnchor(const Vector3& value) {
    if (!IsFinite(value) || value == connectedAnchorLocal) return;
    connectedAnchorLocal = value;
    native.p->dirty = true;
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    if (value == autoConfigure) return;
    autoConfigure = value;
    if (autoConfigure && awoken()) AutoConfigure();
    native.p->dirty = true;
}

void Joint::SetAxis(const Vector3& value) {
    if (!IsFinite(value) || value == primaryAxis) return;
    primaryAxis = value;
    // A new axis needs new frames on both sides, so the current pose becomes the zero of all
    // angles.
    if (awoken()) Reconnect();
}

void Joint::SetEnableCollision(bool value) {
    if (value == collideConnected) return;
    collideConnected = value;
    native.p->dirty = true;
}

bool Joint::isConnectedInSimulation() const {
    return native.p->constraint != nullptr;
}

void Joint::Awake() {
    if (!native.p->captured) Reconnect();
}

void Joint::OnEnable() {
    if (native.p->broken || native.p->ownerAdded) return;
    native.p->world = &PhysicsWorld::Current();
    native.p->world->AddConstraintOwner(*this);
    native.p->ownerAdded = true;
    // Only a request: the constraint is made in the next OnBeforePhysicsStep, when both bodies can
    // be checked.
    native.p->dirty = true;
}

void Joint::OnDisable() {
    // Runs again from OnDestroy after an ordinary disable; by then there is no constraint and
    // ownerAdded is false, so the second pass does nothing.
    Teardown();
    if (native.p->ownerAdded && native.p->world) native.p->world->RemoveConstraintOwner(*this);
    native.p->ownerAdded = false;
}

void Joint::OnDestroy() {
    OnDisable();
}

void Joint::Reconnect() {
    CaptureConnection();
    if (autoConfigure) AutoConfigure();
    native.p->dirty = true;
}

Joint::Frame Joint::OwnJointFrameLocal() const {
    return Frame{anchorLocal, native.p->ownFrameRotation};
}

void Joint::CaptureConnection() {
    Native& n = *native.p;
    Quaternion axes = FrameFromAxes(primaryAxis, SecondaryAxisLocal());
    // World-space axes are first turned into this object's space; the next line multiplies the
    // rotation back in, so the joint frame in the world equals the given axes.
    n.ownFrameRotation = FramesInWorldSpace() ? Inverse(transform().rotation()) * axes : axes;
    Quaternion ownWorld = transform().rotation() * n.ownFrameRotation;
    Rigidbody* other = connected.get();
    // Stores this body's joint frame as seen from the other side, so both frames coincide now.
    // With default axes, own body at 30 degrees about z and the other at 90, this holds -60
    // degrees, and 90 - 60 gives 30 again.
    n.connectedFrameRotation = other ? Inverse(other->transform().rotation()) * ownWorld : ownWorld;
    n.captured = true;
}

void Joint::AutoConfigure() {
    // Puts the connected anchor where this body's anchor is now, so the joint starts without
    // linear error. Unrotated and unscaled, an anchor (0,1,0) on an object at (2,0,0) is (2,1,0)
    // in the world, or (-3,1,0) for a body at (5,0,0).
    Vector3 world = transform().TransformPoint(anchorLocal);
    Rigidbody* other = connected.get();
    connectedAnchorLocal = other ? other->transform().InverseTransformPoint(world) : world;
}

Joint::Frame Joint::OwnFrameWorld() const {
    const Native& n = *native.p;
    // n.a is valid whenever the constraint is. Build runs after Teardown, so it gets its frames
    // from the transform branch below.
    if (n.constraint) return FrameOf(n.a->getWorldTransform() * n.constraint->getFrameOffsetA());
    return Frame{transform().TransformPoint(anchorLocal), transform().rotation() * n.ownFrameRotation};
}

// While the constraint is live the frames come from Bullet, which is ahead of the transforms
// between a step and the write-back.
Joint::Frame Joint::ConnectedFrameWorld() const {
    const Native& n = *native.p;
    if (n.constraint)
        return n.b ? FrameOf(n.b->getWorldTransform() * n.constraint->getFrameOffsetB()) : n.worldFrame;
    if (Rigidbody* other = connected.get())
        return Frame{other->transform().TransformPoint(connectedAnchorLocal),
                     other->transform().rotation() * n.connectedFrameRotation};
    return Frame{connectedAnchorLocal, n.connectedFrameRotation};
}

btRigidBody* Joint::ownBody() const {
    return native.p->constraint ? native.p->a : nullptr;
}
btRigidBody* Joint::otherBody() const {
    return native.p->constraint ? native.p->b : nullptr;
}

bool Joint::IsDynamic(const btRigidBody* body) const {
    return body && !body->isStaticOrKinematicObject() && body->getInvMass() > 0.0f;
}

void Joint::Build() {
    Native& n = *native.p;
    // Cleared even if a check below gives up; OnBeforePhysicsStep also builds whenever there is no
    // constraint, so a body that is not ready yet is tried again at each step.
    n.dirty = false;
    if (n.broken || !n.world) return;
    Rigidbody* own = OwnRigidbody();
    if (!own || !own->isInWorld()) return;
    Rigidbody* other = connected.get();
    if (connectedWasSet && !other) return;  // the connected body is gone: stay inert until reconnected
    if (other == own) return;
    if (other && !other->isInWorld()) return;
    btRigidBody* a = own->bulletBody();
    btRigidBody* b = other ? other->bulletBody() : nullptr;
    if (!a || (other && !b)) return;

    auto toBt = [](const Frame& f) { return btTransform(ToBt(f.rotation), ToBt(f.position)); };
    btTransform frameA = a->getWorldTransform().inverse() * toBt(OwnFrameWorld());
    // Without a connected body this stays in world coordinates, which suits Bullet's fixed body
    // because that sits at the origin unrotated.
    btTransform frameB = toBt(ConnectedFrameWorld());
    btRigidBody& bodyB = b ? *b : btTypedConstraint::getFixedBody();
    if (b) frameB = b->getWorldTransform().inverse() * frameB;
    n.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, bodyB, frameA, frameB, RO_XYZ);
    // Bullet writes the solved force and torque here; OnAfterPhysicsStep reads them for the
    // reported values and the break test.
    n.constraint->setJointFeedback(&n.feedback);
    n.constraint->enableFeedback(true);
    n.a = a;
    n.b = b;
    // HingeJoint compares this count with the one it last configured, so raising it makes
    // ConfigureAxes hand over every limit again.
    ++n.builds;
    if (!b) n.worldFrame = FrameOf(frameB);
    // Passes the addresses of the scales rather than their values, so this joint must outlive the
    // constraint.
    n.scales = JointMassScaleSolver::Scales{&massScale, &connectedMassScale};
    JointMassScaleSolver::MarkScaled(*n.constraint, n.scales);
    ConfigureAxes(*n.constraint, World::Current().fixedDeltaTime());
    n.world->bulletWorld().addConstraint(n.constraint.get(), !collideConnected);
    if (!collideConnected && b) ForgetContactBetween(*a, *b);
    // A sleeping body would not react to its new constraint, so both sides are woken.
    a->activate(true);
    if (b) b->activate(true);
}

// Bodies that touched before the joint tied them keep that contact (and its push) in Bullet while
// their pair is no longer checked; dropping the pair drops the contact with it.
void Joint::ForgetContactBetween(btRigidBody& a, btRigidBody& b) {
    btBroadphaseProxy* pa = a.getBroadphaseHandle();
    btBroadphaseProxy* pb = b.getBroadphaseHandle();
    if (!pa || !pb) return;
    btDiscreteDynamicsWorld& world = native.p->world->bulletWorld();
    world.getBroadphase()->getOverlappingPairCache()->removeOverlappingPair(pa, pb, world.getDispatcher());
}

void Joint::Teardown() {
    Native& n = *native.p;
    if (!n.constraint) return;
    // Bullet's world holds a plain pointer to the constraint, so it has to be taken out before the
    // reset below frees it.
    if (n.world) n.world->bulletWorld().removeConstraint(n.constraint.get());
    // Bodies asleep while held by the joint must wake, or they would hang where they are without
    // it.
    if (n.a) n.a->activate(true);
    if (n.b) n.b->activate(true);
    n.constraint.reset();
    n.a = n.b = nullptr;
}

void Joint::OnBodyLeaving(Rigidbody& body) {
    Native& n = *native.p;
    btRigidBody* leaving = body.bulletBody();
    // Lets go of the body while its pointer is still valid. The joint stays registered and is
    // built again once both bodies are back in the world.
    if (n.constraint && (leaving == n.a || leaving == n.b)) {
        Teardown();
        n.dirty = true;
    }
}

int Joint::constraintBuilds() const {
    return native.p->builds;
}

Rigidbody* Joint::OwnRigidbody() {
    Native& n = *native.p;
    if (!n.ownRigidbody) n.ownRigidbody = GetComponent<Rigidbody>();
    return n.ownRigidbody.get();
}

// Nothing moves a sleeping body this step; the solver leaves its island alone.
bool Joint::AtRest() const {
    const Native& n = *native.p;
    if (!n.constraint || !IsDynamic(n.a) || n.a->isActive()) return false;
    return !(IsDynamic(n.b) && n.b->isActive());
}

void Joint::OnBeforePhysicsStep() {
    Native& n = *native.p;
    if (n.broken) return;
    float dt = World::Current().fixedDeltaTime();
    Rigidbody* own = OwnRigidbody();
    // A Rigidbody may have got another Bullet body since the build, so the pointers are compared
    // and not just the component's presence.
    bool ownChanged = n.constraint && (!own || own->existingBulletBody() != n.a);
    bool otherChanged = n.constraint && n.b && (!connected || connected->existingBulletBody() != n.b);
    // The joint was built against the world, but a connected body can now be reached.
    bool otherAppeared = n.constraint && !n.b && connected;
    if (n.dirty || ownChanged || otherChanged || otherAppeared || !n.constraint) {
        Teardown();
        Build();
    }
    // The drives add to these sums, so each step has to start from zero.
    n.driveLinear = Vector3(0.0f);
    n.driveAngular = Vector3(0.0f);
    if (!n.constraint) return;
    // Runs at every step, not just after a build, so public fields changed without a setter, such
    // as a hinge's limits, take effect at the next step.
    ConfigureAxes(*n.constraint, dt);
    ApplyDrives(dt);
}

void Joint::OnAfterPhysicsStep() {
    Native& n = *native.p;
    if (!n.constraint || n.broken) return;
    // The solver skips a sleeping island, so feedback still holds an older step's values; zero is
    // reported, and the break test and AfterStep are skipped.
    if (AtRest()) {
        lastForce = lastTorque = Vector3(0.0f);
        return;
    }
    float dt = World::Current().fixedDeltaTime();
    Vector3 force = FromBt(n.feedback.m_appliedForceBodyA);
    btVector3 anchor = n.a->getWorldTransform() * n.constraint->getFrameOffsetA().getOrigin();
    Vector3 lever = FromBt(anchor - n.a->getCenterOfMassPosition());
    // Bullet's torque is about the centre of mass; taking away lever x force moves it to the
    // anchor. With a lever (1,0,0), a force (0,10,0) and a torque (0,0,10), nothing is left at the
    // anchor.
    Vector3 torque = FromBt(n.feedback.m_appliedTorqueBodyA) - Cross(lever, force);
    // Drive impulses bypass the constraint, so feedback lacks them. Divided by the step they
    // become forces: 0.2 N s over 0.02 s adds 10 N.
    if (dt > 0.0f) {
        force += n.driveLinear / dt;
        torque += n.driveAngular / dt;
    }
    lastForce = force;
    lastTorque = torque;
    float f = Magnitude(force);
    // A load exactly at the limit still holds, and an infinite limit is not exceeded by a finite
    // load. The force is passed on even when the torque caused the break.
    if (f > breakForce || Magnitude(torque) > breakTorque) {
        Break(f);
        return;
    }
    AfterStep(dt);
}

void Joint::Break(float force) {
    Native& n = *native.p;
    // Set before the callbacks run, so that enabling the joint from one of them cannot register it
    // again.
    n.broken = true;
    Teardown();
    if (n.ownerAdded && n.world) n.world->RemoveConstraintOwner(*this);
    n.ownerAdded = false;
    // A callback may add or destroy components, so the receivers are collected first and each is
    // checked again just before its call.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject().AllComponents())
        receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get()) c->OnJointBreak(force);
    World::Current().Destroy(this);
}

Vector3 Joint::RelativeRotationVector(const Quaternion& target) const {
    Quaternion goal = ConnectedFrameWorld().rotation * target;
    // The rotation that leads from the goal to the present pose, in world axes. A quarter turn
    // about z has s and w of 0.7071, an angle of 1.5708 and the result (0,0,1.5708).
    Quaternion delta = OwnFrameWorld().rotation * Inverse(goal);
    // q and -q are the same rotation; a positive w picks the shorter way, so 270 degrees is
    // returned as -90.
    if (delta.w < 0.0f) delta = -delta;
    float s = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // For tiny angles the vector part is half the rotation vector, which avoids dividing by a
    // near-zero s.
    if (s < 1e-7f) return Vector3(delta.x, delta.y, delta.z) * 2.0f;
    float angle = 2.0f * std::atan2(s, delta.w);
    return Vector3(delta.x, delta.y, delta.z) * (angle / s);
}

Vector3 Joint::RelativeAngularVelocity() const {
    const Native& n = *native.p;
    // Without a live constraint both pointers are null and the result is zero.
    Vector3 w = n.a ? FromBt(n.a->getAngularVelocity()) : Vector3(0.0f);
    if (n.b) w -= FromBt(n.b->getAngularVelocity());
    return w;
}

Vector3 Joint::RelativePointVelocity(const Vector3& worldPoint) const {
    const Native& n = *native.p;
    auto pointVelocity = [&](const btRigidBody* body) {
        btVector3 rel = ToBt(worldPoint) - body->getCenterOfMassPosition();
        return FromBt(body->getVelocityInLocalPoint(rel));
    };
    Vector3 v = n.a ? pointVelocity(n.a) : Vector3(0.0f);
    if (n.b) v -= pointVelocity(n.b);
    return v;
}

namespace {

// Implicit spring-damper: the impulse that gives the velocity an implicit Euler step of the spring
// would reach, for an effective mass m. Stiff springs thus approach a hard constraint, never blow up.
float ImplicitImpulse(float m, float error, float velocity, float spring, float damper, float maximumForce,
                      float dt) {
    if (m <= 0.0f || dt <= 0.0f) return 0.0f;
    float denominator = m + dt * dt * spring + dt * damper;
    if (denominator <= 0.0f) return 0.0f;
    // Solves m * (v' - v) = -dt * (spring * (error + dt * v') + damper * v') for v'. With m 1,
    // error 0.1, velocity 0, spring 100, damper 10 and dt 0.02, the denominator is 1.24 and the
    // target -0.161. A huge spring tends to -error / dt, which closes the error in one step.
    float target = (m * velocity - dt * spring * error) / denominator;
    float impulse = m * (target - velocity);
    float limit = maximumForce * dt;
    // An infinite maximumForce gives an infinite limit and no clamping; a force of 5 at dt 0.02
    // caps the impulse at 0.1.
    if (std::isfinite(limit)) impulse = std::clamp(impulse, -limit, limit);
    return std::isfinite(impulse) ? impulse : 0.0f;
}

Vector3 GravityStep(const btRigidBody* body, float dt) {
    if (!body || body->isStaticOrKinematicObject() || body->getInvMass() <= 0.0f) return Vector3(0.0f);
    return FromBt(body->getGravity()) * dt;
}

}  // namespace

// A drive pushes an awake body without restarting its rest timer, so a sprung body that has come
// to rest can fall asleep as it would under Bullet's own springs. A sleeping body is woken only by a
// push that would change its speed by more than a tenth of the speed it sleeps below.
bool Joint::MayPush(btRigidBody* body, float speedChange, bool linear) const {
    if (!IsDynamic(body)) return false;
    if (body->isActive()) return true;
    float threshold = linear ? body->getLinearSleepingThreshold() : body->getAngularSleepingThreshold();
    // With a threshold of 0.8, a change of 0.05 leaves the body asleep and one of 0.1 wakes it.
    if (speedChange <= 0.1f * threshold) return false;
    body->activate(true);
    return true;
}

float Joint::DriveLinear(const Vector3& direction, float error, float velocity, float spring, float damper,
                         float maximumForce, float dt) {
    Native& n = *native.p;
    if (!n.constraint || (spring <= 0.0f && damper <= 0.0f)) return 0.0f;
    btVector3 d = ToBt(direction);
    btVector3 point = ToBt(OwnFrameWorld().position);
    // Speed gained along d per unit impulse at the point: the inverse mass plus the share from
    // turning about the centre of mass. An inverse mass of 0.5, an arm of 1 across d and an
    // inverse inertia of 0.5 give 1. It assumes that d has unit length.
    auto inverseMass = [&](const btRigidBody* body, float scale) {
        if (!IsDynamic(body)) return 0.0f;
        btVector3 r = point - body->getCenterOfMassPosition();
        btVector3 rn = r.cross(d);
        return scale * (body->getInvMass() + rn.dot(body->getInvInertiaTensorWorld() * rn));
    };
    float invMass = inverseMass(n.a, massScale) + inverseMass(n.b, connectedMassScale);
    // Neither side is dynamic, or the scales leave nothing to move.
    if (invMass <= 0.0f) return 0.0f;
    Vector3 gravity = GravityStep(n.a, dt) - GravityStep(n.b, dt);
    // Bullet adds this step's gravity only later, so it is counted in advance; otherwise the
    // spring would answer a speed that is one step of falling behind.
    float v = velocity + Dot(gravity, direction);
    float impulse = ImplicitImpulse(1.0f / invMass, error, v, spring, damper, maximumForce, dt);
    if (impulse == 0.0f) return 0.0f;
    bool applied = false;
    // Each side is judged by its own speed change, so one body may be pushed while the other stays
    // asleep.
    if (MayPush(n.a, std::abs(impulse) * inverseMass(n.a, massScale), true)) {
        n.a->applyImpulse(d * impulse, point - n.a->getCenterOfMassPosition());
        applied = true;
    }
    if (MayPush(n.b, std::abs(impulse) * inverseMass(n.b, connectedMassScale), true)) {
        n.b->applyImpulse(-d * impulse, point - n.b->getCenterOfMassPosition());
        applied = true;
    }
    if (!applied) return 0.0f;
    // Recorded only if a body was pushed, and with the sign of this body's impulse, as
    // OnAfterPhysicsStep expects.
    n.driveLinear += direction * impulse;
    return impulse;
}

float Joint::DriveAngular(const Vector3& direction, float error, float velocity, float spring, float damper,
                          float maximumForce, float dt) {
    Native& n = *native.p;
    if (!n.constraint || (spring <= 0.0f && damper <= 0.0f)) return 0.0f;
    btVector3 d = ToBt(direction);
    // No lever or gravity term is needed here: a pure torque has no point of application, and
    // gravity acts at the centre of mass without turning the body.
    auto inverseInertia = [&](const btRigidBody* body, float scale) {
        if (!IsDynamic(body)) return 0.0f;
        return scale * d.dot(body->getInvInertiaTensorWorld() * d);
    };
    float invInertia = inverseInertia(n.a, massScale) + inverseInertia(n.b, connectedMassScale);
    if (invInertia <= 0.0f) return 0.0f;
    float impulse = ImplicitImpulse(1.0f / invInertia, error, velocity, spring, damper, maximumForce, dt);
    if (impulse == 0.0f) return 0.0f;
    bool applied = false;
    if (MayPush(n.a, std::abs(impulse) * inverseInertia(n.a, massScale), false)) {
        n.a->applyTorqueImpulse(d * impulse);
        applied = true;
    }
    if (MayPush(n.b, std::abs(impulse) * inverseInertia(n.b, connectedMassScale), false)) {
        n.b->applyTorqueImpulse(-d * impulse);
        applied = true;
    }
    if (!applied) return 0.0f;
    n.driveAngular += direction * impulse;
    return impulse;
}

// Lets impulses that did not go through DriveLinear or DriveAngular count in the reported load and
// the break test.
void Joint::RecordDriveImpulse(const Vector3& linear, const Vector3& angular) {
    native.p->driveLinear += linear;
    native.p->driveAngular += angular;
}

namespace {

// Turns body and transform about pivot and moves them; the world wrote the step's pose back
// already, so the transform follows the correction itself.
void ShiftBody(btRigidBody& body, Transform& t, const Vector3& translation, const Quaternion& rotation,
               const Vector3& pivot) {
    btTransform frame = body.getWorldTransform();
    Vector3 com = FromBt(frame.getOrigin());
    // Turns about the pivot first and translates afterwards. With pivot (1,0,0), a centre at
    // (2,0,0) and 90 degrees about z, it lands on (1,1,0) before the translation.
    Vector3 moved = pivot + rotation * (com - pivot) + translation;
    Quaternion orientation = Normalize(rotation * FromBt(frame.getRotation()));
    btTransform shifted(ToBt(orientation), ToBt(moved));
    body.setWorldTransform(shifted);
    // Keeps Bullet's interpolation from starting at the pose before the correction. Velocities are
    // left alone, so a caller such as HingeJoint::AfterStep removes unwanted speed itself.
    body.setInterpolationWorldTransform(shifted);
    // The object's origin need not be the centre of mass, so it is turned about the pivot on its
    // own.
    t.SetPositionAndRotation(pivot + rotation * (t.position() - pivot) + translation,
                             Normalize(rotation * t.rotation()));
}

}  // namespace

void Joint::ShiftOwnBody(const Vector3& translation, const Quaternion& rotation, const Vector3& pivot) {
    Native& n = *native.p;
    if (!IsDynamic(n.a)) return;
    ShiftBody(*n.a, transform(), translation, rotation, pivot);
}

void Joint::ShiftConnectedBody(const Vector3& translation, const Quaternion& rotation, const Vector3& pivot) {
    Native& n = *native.p;
    Rigidbody* other = connected.get();
    // The component is needed as well as the Bullet body, because its transform has to follow the
    // shift.
    if (!IsDynamic(n.b) || !other) return;
    ShiftBody(*n.b, other->transform(), translation, rotation, pivot);
}

}  // namespace engine
