/*
 * Keeps a Bullet world in line with registered colliders and rigidbodies, steps it and reports
 * contacts to components. Changes merely mark things dirty; the next sync rebuilds them, colliders
 * before bodies. A collider under a body becomes part of that body's shape, while one without a
 * body, or a trigger beside solid parts, gets its own Bullet object. A step feeds moves and forces
 * in, simulates, writes poses back to transforms, then compares contacts with the known pairs to
 * produce enter, stay and exit events. Callbacks may unregister anything, so events carry slots
 * and ids that are checked before use.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointMassScaleSolver.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace physics_detail;

namespace {

// What a Bullet object's user index says it carries.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };
// Bits of a Bullet object's second user index.
enum ObjectFlags : int { kDynamic = 1, kKinematicLike = 2, kTrigger = 4, kChildFiltered = 8 };

// A contact point closer than this counts as touching (the usual contact offset).
constexpr float kTouchDistance = 0.01f;
constexpr float kMaxQueryDistance = 1e5f;

// Both orders of a pair give the same key, with the lower id in the upper half: ids 7 and 3 become
// 3 * 2^32 + 7. Sorting by key thus sorts by the older collider first, then by the younger.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

const PhysicMaterial& MaterialOf(const Collider& c) {
    static const PhysicMaterial fallback;
    return c.sharedMaterial() ? *c.sharedMaterial() : fallback;
}

// Packs both modes into one non-negative number, friction in the low four bits and bounce in the
// next four: 2 and 3 give 2 + 3 * 16 = 50.
int MaterialModes(const PhysicMaterial& m) {
    return static_cast<int>(m.frictionCombine) | (static_cast<int>(m.bounceCombine) << 4);
}

// Objects without our modes (other Bullet users) combine as Bullet does: by multiplying.
PhysicMaterialCombine FrictionMode(const btCollisionObject* o) {
    // Bullet starts this index at -1, so a negative value marks an object on which MaterialModes
    // was never stored.
    int m = o->getUserIndex3();
    return m < 0 ? PhysicMaterialCombine::Multiply : static_cast<PhysicMaterialCombine>(m & 15);
}
PhysicMaterialCombine BounceMode(const btCollisionObject* o) {
    int m = o->getUserIndex3();
    return m < 0 ? PhysicMaterialCombine::Multiply : static_cast<PhysicMaterialCombine>((m >> 4) & 15);
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // The cap of 10 matches the limit in Bullet's default friction rule, which this callback
    // replaces.
    return std::min(
        PhysicMaterial::Combine(a->getFriction(), FrictionMode(a), b->getFriction(), FrictionMode(b)), 10.0f);
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return PhysicMaterial::Combine(a->getRestitution(), BounceMode(a), b->getRestitution(), BounceMode(b));
}

// The frame carries no scale: TransformPoint applies it to the centre, and the shape was already
// built at the collider's scale.
btTransform ColliderFrame(const Collider& c, const Vector3& center) {
    const Transform& t = c.transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(center)));
}

// Measures the bounding box, not the true volume: a sphere of radius 1 counts as 8. It serves as a
// weight for the centre of mass, and the lower bound keeps the sum of weights above zero.
float ShapeVolume(const btCollisionShape& s) {
    btVector3 lo, hi;
    s.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

// Equal means origins less than 0.00001 apart and nearly the same rotation. The inner abs is
// needed because q and -q describe one rotation but have a dot product of -1.
bool SameFrame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

// Motion class of a collider for the contact rules: 0 static, 1 kinematic-like, 2 dynamic.
}  // namespace

// ------------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // A place in the collider table. Slots are reused, so the id tells the present occupant from
    // an earlier one.
    struct ColliderSlot {
        Collider* collider = nullptr;
        uint32_t id = 0;
    };
    // What is remembered about two touching colliders from step to step. It lives from the first
    // reported touch until the pair parts or one collider is unregistered.
    struct PairState {
        uint64_t key;
        Collider* a;  // the older collider
        Collider* b;
        int slotA, slotB;
        uint32_t idA, idB;
        // Number of the last step in which the pair touched; a pair whose number lags behind the
        // current step has ended.
        int seenStep;
        bool entered;
        bool trigger;
        bool dead;  // ended; its slot goes at the next compaction (a and b may be gone)
        // Renewed in each step the pair touches and read in that same step for Enter and Stay.
        // Exit does not follow it, since Bullet may have freed the manifold by then.
        const btPersistentManifold* manifold;
        bool aIsBody0;
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    // A self-contained record for delivery, so callbacks need neither the manifold nor the pair.
    // Its contact points are the pointCount entries of the points list from firstPoint on.
    struct ContactEvent {
        EventKind kind;
        bool trigger;
        Collider* a;
        Collider* b;
        int slotA, slotB;
        uint32_t idA, idB;
        int firstPoint, pointCount;
        Vector3 relativeVelocity;  // of b relative to a
        Vector3 impulse;           // towards a
    };
    struct StoredPoint {
        Vector3 point, normal;  // normal towards a
        float separation;
    };

    // The dispatcher drops contact points between colliders of compound bodies that must not touch
    // (layers or ignored pairs finer than the Bullet objects), before the solver sees them.
    class Dispatcher : public btCollisionDispatcher {
    public:
        Dispatcher(btCollisionConfiguration* config, Impl& impl)
            : btCollisionDispatcher(config), impl(impl) {}
        void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                       btDispatcher* dispatcher) override {
            // The base call fills the manifolds, so stripping has to follow it; the counter spares
            // the scan when no body in the world needs filtering by part.
            btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
            if (impl.childFilteredObjects > 0) impl.StripFilteredPoints();
        }

    private:
        Impl& impl;
    };

    class PairFilter : public btOverlapFilterCallback {
    public:
        explicit PairFilter(Impl& impl) : impl(impl) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Both directions must agree, as in Bullet's default filter. For a compound the bits
            // are the union over its parts, so passing here does not yet mean that every part may
            // collide.
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            if (o0->getUserIndex() <= 0 || o1->getUserIndex() <= 0) return true;  // not ours
            return impl.ObjectsMayPair(o0, o1);
        }

    private:
        Impl& impl;
    };

    explicit Impl(PhysicsWorld& owner)
        : owner(owner),
          dispatcher(&config, *this),
          world(&dispatcher, &broadphase, &solver, &config),
          filter(*this),
          previousFriction(gCalculateCombinedFrictionCallback),
          previousRestitution(gCalculateCombinedRestitutionCallback) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // With this off, Bullet refreshes the bounds of active objects alone. Code that moves an
        // object by hand must call updateSingleAabb, or a static or sleeping one would keep its
        // old place in the broadphase.
        world.setForceUpdateAllAabbs(false);
        // These callbacks are global to Bullet rather than part of a world, so the previous ones
        // were saved above and the destructor puts them back.
        gCalculateCombinedFrictionCallback = &CombineFriction;
        gCalculateCombinedRestitutionCallback = &CombineRestitution;
        std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
        emptyShape.setMargin(0.0f);
    }
    ~Impl() {
        gCalculateCombinedFrictionCallback = previousFriction;
        gCalculateCombinedRestitutionCallback = previousRestitution;
        // Components normally left already; anything still in Bullet goes before the world.
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    // ---- lookups
    Collider* ColliderOf(const btCollisionObject* o, int index) const {
        switch (o->getUserIndex()) {
            case kColliderObject:
                return static_cast<Collider*>(o->getUserPointer());
            case kBodyObject: {
                auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
                if (rb->parts.empty()) return nullptr;
                // An index outside the parts falls back to the first one. That is the normal case
                // for a body that uses its single shape directly, where no child index exists.
                if (index < 0 || index >= static_cast<int>(rb->parts.size())) return rb->parts[0];
                return rb->parts[static_cast<size_t>(index)];
            }
            default:
                return nullptr;
        }
    }
    // Compares without following c, which may already be destroyed. The id matters because a new
    // collider could occupy both the same slot and the same address.
    bool Alive(const Collider* c, int slot, uint32_t id) const {
        return slot >= 0 && static_cast<size_t>(slot) < colliders.size() && colliders[slot].id == id &&
               colliders[slot].collider == c;
    }
    // Gives 0 for static, 1 for kinematic and 2 for dynamic, with a collider taking the motion of
    // the body it belongs to.
    static int MotionOf(const Collider& c) {
        if (c.isStandaloneKinematic()) return 1;
        if (c.body) return c.body->kinematic ? 1 : 2;
        return 0;
    }
    static bool PairReports(const Collider& a, const Collider& b, bool trigger) {
        int ma = MotionOf(a), mb = MotionOf(b);
        // A trigger needs one side that can move, a solid contact needs a dynamic side. A
        // kinematic door thus reports entering a static trigger but not touching a static wall.
        return trigger ? (ma > 0 || mb > 0) : (ma == 2 || mb == 2);
    }
    // Each row of the matrix is a bit mask: with bit 5 cleared in row 2, layers 2 and 5 pass
    // through each other. IgnoreLayerCollision writes both rows, which keeps the answer
    // independent of the order.
    bool LayersCollide(int la, int lb) const { return (layerMasks[la] >> lb) & 1u; }
    bool CollidersMayCollide(const Collider& a, const Collider& b) const {
        // Uses the layer recorded at the last rebuild, the one the Bullet object was added with,
        // rather than the object's current layer.
        if (!LayersCollide(a.seenLayer, b.seenLayer)) return false;
        return ignored.empty() || !ignored.count(PairKey(a.id, b.id));
    }
    // Returns null for a body with several parts or none, where no single collider can speak for
    // the whole object.
    const Collider* SingleColliderOf(const btCollisionObject* o) const {
        if (o->getUserIndex() == kColliderObject) return static_cast<const Collider*>(o->getUserPointer());
        auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
        return rb->parts.size() == 1 ? rb->parts[0] : nullptr;
    }
    // A body's trigger with its own Bullet object also leads to that body, which lets
    // ObjectsMayPair keep the two apart.
    const Rigidbody* BodyOf(const btCollisionObject* o) const {
        if (o->getUserIndex() == kBodyObject) return static_cast<const Rigidbody*>(o->getUserPointer());
        return static_cast<const Collider*>(o->getUserPointer())->body;
    }
    bool ObjectsMayPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        int f0 = o0->getUserIndex2(), f1 = o1->getUserIndex2();
        // Two plain dynamic bodies: the layer bits already passed and nothing else can refuse them.
        if ((f0 & f1 & kDynamic) && !((f0 | f1) & kChildFiltered) && ignored.empty()) return true;
        int both = f0 | f1;
        if (!(both & (kDynamic | kKinematicLike))) return false;  // static with static
        if (!(both & (kDynamic | kTrigger))) return false;        // kinematic with kinematic or static
        const Rigidbody* b0 = BodyOf(o0);
        if (b0 && b0 == BodyOf(o1)) return false;  // a body's trigger parts with the body itself
        const Collider* c0 = SingleColliderOf(o0);
        const Collider* c1 = SingleColliderOf(o1);
        if (c0 && c1) return CollidersMayCollide(*c0, *c1);
        return true;  // compound: the dispatcher filters part by part
    }
    void StripFilteredPoints() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            // An object without this flag has the same answer for all its parts, and
            // ObjectsMayPair already gave it.
            if (!((o0->getUserIndex2() | o1->getUserIndex2()) & kChildFiltered)) continue;
            if (o0->getUserIndex() <= 0 || o1->getUserIndex() <= 0) continue;
            // Runs backwards because removing a point moves the last one into its place; going up
            // would skip the moved point.
            for (int j = m->getNumContacts() - 1; j >= 0; --j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                Collider* a = ColliderOf(o0, pt.m_index0);
                Collider* b = ColliderOf(o1, pt.m_index1);
                if (a && b && !CollidersMayCollide(*a, *b)) m->removeContactPoint(j);
            }
        }
    }

    // ---- Bullet objects of colliders
    void RemoveOwnObject(Collider& c) {
        if (!c.ownObject) return;
        if (c.ownObject->getUserIndex2() & kChildFiltered) --childFilteredObjects;
        // The world holds a plain pointer, so the object leaves it before being freed.
        world.removeCollisionObject(c.ownObject.get());
        c.ownObject.reset();
    }
    // Gives a collider its own Bullet object. followsBody is set for a trigger beside a body's
    // solid parts: it is treated as kinematic and gets its poses through PushPose.
    void AddOwnObject(Collider& c, bool followsBody) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c.shape.get());
        obj->setWorldTransform(ColliderFrame(c, c.shapeCenter()));
        obj->setInterpolationWorldTransform(obj->getWorldTransform());
        bool moving = followsBody || c.isStandaloneKinematic();
        int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        // A moving object must never fall asleep, or its bounds would stop being refreshed; a
        // static one starts asleep and costs nothing per step.
        obj->setActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        const PhysicMaterial& m = MaterialOf(c);
        obj->setFriction(m.dynamicFriction);
        obj->setRestitution(m.bounciness);
        obj->setUserPointer(&c);
        obj->setUserIndex(kColliderObject);
        obj->setUserIndex2((moving ? kKinematicLike : 0) | (c.trigger ? kTrigger : 0));
        obj->setUserIndex3(MaterialModes(m));
        // The group is the single bit of the collider's layer, for example 32 for layer 5, and the
        // mask is that layer's row of the matrix.
        world.addCollisionObject(obj.get(), static_cast<int>(1u << c.seenLayer),
                                 static_cast<int>(layerMasks[c.seenLayer]));
        c.ownObject = std::move(obj);
    }

    // Climbs from the collider's own object to the root and takes the nearest registered body, so
    // a nested body claims the colliders below it. A standalone kinematic collider joins none.
    Rigidbody* FindBodyFor(const Collider& c) const {
        if (c.isStandaloneKinematic()) return nullptr;
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (const auto& comp : t->gameObject().AllComponents())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->registered) return rb;
        return nullptr;
    }

    void DetachFromBody(Collider& c) {
        Rigidbody* rb = c.body;
        if (!rb) return;
        // Once out of this list, the collider is no longer reached by MarkBodyDirty, so callers
        // remove its own Bullet object first.
        std::erase(rb->colliders, &c);
        MarkBodyDirty(*rb);
        c.body = nullptr;
        c.childIndex = -1;
    }

    void RebuildCollider(Collider& c) {
        c.shapeDirty = false;
        Transform& t = c.transform();
        Rigidbody* target = FindBodyFor(c);
        if (target && !c.supportsDynamicBody() && !target->kinematic) {
            Debug::LogWarning("Physics: the non-convex mesh collider on " + Describe(c) +
                              " cannot move with a dynamic body; it stays static");
            target = nullptr;
        }
        // The old Bullet object and the body's compound point at the present shape, so both are
        // dismantled before a new shape replaces it further down.
        RemoveOwnObject(c);
        DetachFromBody(c);
        c.seenScale = t.lossyScale();
        c.seenLayer = c.gameObject().layer();
        (void)t.position();
        c.seenVersion = t.worldPoseVersion();
        c.shape = c.CreateCollisionShape(c.seenScale);
        // Without a shape the collider stays registered but absent from Bullet until something
        // marks it dirty again.
        if (!c.shape) return;
        if (target) {
            c.body = target;
            target->colliders.push_back(&c);
            MarkBodyDirty(*target);
        } else {
            AddOwnObject(c, false);
        }
    }

    // ---- Bullet bodies
    void RemoveBodyFromWorld(Rigidbody& rb) {
        if (!rb.body || !rb.inBulletWorld) return;
        // Reads the flag that was set when the body was added, so this must run before RebuildBody
        // writes new flags, or the counter would drift.
        if (rb.body->getUserIndex2() & kChildFiltered) --childFilteredObjects;
        world.removeRigidBody(rb.body.get());
        rb.inBulletWorld = false;
    }
    // Takes the body out of Bullet at once and leaves the rebuild to ProcessDirty. Several changes
    // in a row therefore cost one rebuild, and shapes may be freed in between.
    void MarkBodyDirty(Rigidbody& rb) {
        if (!rb.registered) return;
        RemoveBodyFromWorld(rb);
        if (rb.body) rb.body->setCollisionShape(&emptyShape);  // parts may go away before the rebuild
        for (Collider* c : rb.colliders)
            if (c->ownObject) RemoveOwnObject(*c);
        rb.parts.clear();
        // The flag keeps the body from entering the list twice.
        if (!rb.shapeDirty) {
            rb.shapeDirty = true;
            dirtyBodies.push_back(&rb);
        }
    }
    void CreateBulletBody(Rigidbody& rb) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.bodyMass, nullptr, &emptyShape);
        rb.body = std::make_unique<btRigidBody>(info);
        rb.body->setUserPointer(&rb);
        rb.body->setUserIndex(kBodyObject);
        rb.body->setSleepingThresholds(0.1f, 0.1f);
        // Velocities outlive the Bullet body: Unregister saves them, and a body created later
        // starts with them.
        rb.body->setLinearVelocity(ToBt(rb.storedVelocity));
        rb.body->setAngularVelocity(ToBt(rb.storedAngularVelocity));
    }
    btTransform BodyFrame(const Rigidbody& rb, const Vector3& position, const Quaternion& rotation) const {
        // Bullet places a body by its centre of mass. At position (1, 0, 0) without rotation, a
        // centre of (0, 2, 0) gives a frame at (1, 2, 0); WriteBack reverses this.
        return btTransform(ToBt(rotation), ToBt(position + rotation * rb.comScaled));
    }

    void RebuildBody(Rigidbody& rb) {
        rb.shapeDirty = false;
        if (!rb.body) CreateBulletBody(rb);
        RemoveBodyFromWorld(rb);
        std::vector<Collider*> solids, triggers;
        for (Collider* c : rb.colliders) {
            if (c->ownObject) RemoveOwnObject(*c);
            if (c->shape) (c->trigger ? triggers : solids).push_back(c);
        }
        // Triggers form the body's shape only when there is no solid part. Otherwise they would
        // lose their own response flag inside the compound, so they get separate objects at the
        // end.
        bool bodyIsTrigger = solids.empty() && !triggers.empty();
        rb.parts = bodyIsTrigger ? triggers : solids;
        const Transform& t = rb.transform();
        Vector3 pos = t.position();
        Quaternion rot = t.rotation();
        Vector3 scale = t.lossyScale();
        if (rb.comSet) {
            rb.comScaled = rb.comLocal * scale;
        } else if (!rb.parts.empty()) {
            Vector3 sum(0.0f);
            float weight = 0.0f;
            // Averages the part centres by volume: volumes 1 and 3 at x = 0 and x = 4 give x = 12
            // / 4 = 3. Subtracting the position and undoing the rotation then turns the world
            // point into an offset from the body.
            for (Collider* c : rb.parts) {
                float v = ShapeVolume(*c->shape);
                sum += c->transform().TransformPoint(c->shapeCenter()) * v;
                weight += v;
            }
            rb.comScaled = Inverse(rot) * (sum / weight - pos);
        } else {
            rb.comScaled = Vector3(0.0f);
        }
        btTransform frame = BodyFrame(rb, pos, rot);

        btCollisionShape* shape = &emptyShape;
        rb.compound.reset();
        bool mixedLayers = false;
        uint32_t group = 0, mask = 0;
        for (Collider* c : rb.parts) {
            // Collects the layers of all parts. A body without parts keeps group and mask 0 and so
            // pairs with nothing.
            group |= 1u << c->seenLayer;
            mask |= layerMasks[c->seenLayer];
            mixedLayers = mixedLayers || c->seenLayer != rb.parts[0]->seenLayer;
        }
        // One shape lying exactly on the centre of mass needs no compound; any offset or rotation
        // against the body's frame does, because Bullet puts a bare shape at the body's origin.
        if (rb.parts.size() == 1 &&
            SameFrame(ColliderFrame(*rb.parts[0], rb.parts[0]->shapeCenter()), frame)) {
            shape = rb.parts[0]->shape.get();
            rb.parts[0]->childIndex = -1;
        } else if (!rb.parts.empty()) {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.parts.size()));
            btTransform inverse = frame.inverse();
            for (size_t i = 0; i < rb.parts.size(); ++i) {
                Collider* c = rb.parts[i];
                // Children are added in the order of parts, so Bullet's child index is also the
                // index into parts that ColliderOf uses. Their poses are relative to the centre of
                // mass.
                compound->addChildShape(inverse * ColliderFrame(*c, c->shapeCenter()), c->shape.get());
                c->childIndex = static_cast<int>(i);
            }
            shape = compound.get();
            rb.compound = std::move(compound);
        }
        btRigidBody& body = *rb.body;
        body.setCollisionShape(shape);
        // The btRigidBody is reused across rebuilds, so flags of its former state are cleared
        // first.
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (rb.kinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // Without parts there is no shape to derive inertia from, so a unit value keeps the
            // body able to turn.
            btVector3 inertia(1, 1, 1);
            if (shape != &emptyShape) shape->calculateLocalInertia(rb.bodyMass, inertia);
            body.setMassProps(rb.bodyMass, inertia);
        }
        if (bodyIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Comes after setMassProps, which marks a body of mass zero as static by itself; writing
        // the flags here leaves a kinematic body purely kinematic.
        body.setCollisionFlags(flags);
        body.setWorldTransform(frame);
        body.setInterpolationWorldTransform(frame);
        // Depends on the rotation and the inertia set above, so it cannot move up.
        body.updateInertiaTensor();
        if (!rb.parts.empty()) {
            // A Bullet body has one friction and one restitution, so the first part's material
            // stands for them all.
            const PhysicMaterial& m = MaterialOf(*rb.parts[0]);
            body.setFriction(m.dynamicFriction);
            body.setRestitution(m.bounciness);
            body.setUserIndex3(MaterialModes(m));
        }
        // Filtering by part is needed when parts can get different answers. With parts on layers 3
        // and 5 and a layer 7 that ignores 5, the body still pairs with layer 7 through layer 3,
        // and the points on the other part must be stripped.
        bool childFiltered = rb.parts.size() > 1 && (mixedLayers || AnyIgnored(rb.parts));
        // Set before addRigidBody, since adding the body can already make Bullet ask PairFilter
        // about it.
        body.setUserIndex2((rb.kinematic ? kKinematicLike : kDynamic) | (bodyIsTrigger ? kTrigger : 0) |
                           (childFiltered ? kChildFiltered : 0));
        if (childFiltered) ++childFilteredObjects;
        rb.ApplySettingsToBody();
        world.addRigidBody(&body, static_cast<int>(group), static_cast<int>(mask));
        // The plain setter does not leave DISABLE_DEACTIVATION, so a body that turns from
        // kinematic to dynamic has to be forced, or it could never sleep.
        body.forceActivationState(rb.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
        rb.inBulletWorld = true;
        (void)t.position();
        // Records the pose just used, so that SyncBodies does not take it for a new move.
        rb.seenVersion = t.worldPoseVersion();
        if (!bodyIsTrigger)
            for (Collider* c : triggers)
                AddOwnObject(*c, true);
    }
    // True as soon as a part occurs in an ignored pair, whoever the partner is. That may filter
    // more often than necessary but misses none.
    bool AnyIgnored(const std::vector<Collider*>& parts) const {
        if (ignored.empty()) return false;
        for (uint64_t key : ignored)
            for (const Collider* c : parts)
                if (static_cast<uint32_t>(key >> 32) == c->id || static_cast<uint32_t>(key) == c->id)
                    return true;
        return false;
    }

    void ProcessDirty() {
        // Repeats until both lists are empty, because rebuilding a collider usually marks its
        // body. Colliders go first so that the body finds their new shapes.
        while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
            // Works on a moved copy, so marks made during the loop land in the emptied member list
            // and wait for the next round.
            auto cs = std::move(dirtyColliders);
            dirtyColliders.clear();
            for (Collider* c : cs)
                if (c->registered && c->shapeDirty) RebuildCollider(*c);
            auto bs = std::move(dirtyBodies);
            dirtyBodies.clear();
            for (Rigidbody* rb : bs)
                if (rb->registered && rb->shapeDirty) RebuildBody(*rb);
        }
    }
    void MarkColliderDirty(Collider& c) {
        if (!c.registered || c.shapeDirty) return;
        c.shapeDirty = true;
        dirtyColliders.push_back(&c);
    }

    // ---- transforms
    void SyncBodies() {
        for (Rigidbody* rb : bodies) {
            if (!rb || !rb->inBulletWorld) continue;
            Transform& t = rb->transform();
            uint64_t v = t.worldPoseVersion();
            if (v == rb->seenVersion) continue;
            Vector3 pos = t.position();
            if (t.lossyScale() != bodyScale(*rb)) {
                for (Collider* c : rb->colliders)
                    MarkColliderDirty(*c);
                continue;
            }
            if (!IsFinite(pos) || !IsFinite(t.rotation())) {
                Debug::LogWarning("Physics: the non-finite pose of " + Describe(*rb) + " was refused");
                // Remembering the refused version keeps the warning to one per change, while
                // Bullet holds on to the last good pose.
                rb->seenVersion = v;
                continue;
            }
            btTransform frame = BodyFrame(*rb, pos, t.rotation());
            rb->body->setWorldTransform(frame);
            // Setting the interpolation pose as well makes this a jump; for a kinematic body
            // Bullet would otherwise turn the difference into velocity.
            rb->body->setInterpolationWorldTransform(frame);
            // A sleeping body would hang at its new place, for example in mid-air, if it were not
            // woken.
            if (!rb->kinematic) rb->body->activate(true);
            world.updateSingleAabb(rb->body.get());
            rb->seenVersion = v;
        }
    }
    static Vector3 bodyScale(const Rigidbody& rb) {
        return rb.parts.empty() ? rb.transform().lossyScale() : rb.parts[0]->seenScale;
    }
    void SyncColliders() {
        for (const ColliderSlot& s : colliders) {
            Collider* c = s.collider;
            if (!c || c->shapeDirty) continue;
            // Changing the layer leaves the pose version alone, so it is checked before the early
            // exit on an unchanged version.
            if (c->gameObject().layer() != c->seenLayer) {
                MarkColliderDirty(*c);
                continue;
            }
            Transform& t = c->transform();
            uint64_t v = t.worldPoseVersion();
            if (v == c->seenVersion) continue;
            (void)t.position();
            if (t.lossyScale() != c->seenScale) {
                MarkColliderDirty(*c);
                continue;
            }
            c->seenVersion = v;
            // With its own object the collider just needs a new pose. A collider on the body's own
            // transform cannot move against the body and needs nothing here.
            if (c->ownObject) {
                PushPose(*c);
            } else if (c->body && c->childIndex >= 0 && &t != &c->body->transform() && c->body->compound) {
                // A part on a child transform: rebuild the compound if it moved against the body.
                auto* compound = static_cast<btCompoundShape*>(c->body->compound.get());
                const Transform& bt = c->body->transform();
                btTransform local = BodyFrame(*c->body, bt.position(), bt.rotation()).inverse() *
                                    ColliderFrame(*c, c->shapeCenter());
                // When the whole hierarchy moves together, the relative pose stays the same and
                // the costly rebuild is avoided.
                if (!SameFrame(local, compound->getChildTransform(c->childIndex))) MarkBodyDirty(*c->body);
            }
        }
    }
    void PushPose(Collider& c) {
        if (!c.ownObject) return;
        const Transform& t = c.transform();
        // A non-finite pose is passed over and the object stays where it was.
        if (!IsFinite(t.position()) || !IsFinite(t.rotation())) return;
        btTransform frame = ColliderFrame(c, c.shapeCenter());
        c.ownObject->setWorldTransform(frame);
        c.ownObject->setInterpolationWorldTransform(frame);
        world.updateSingleAabb(c.ownObject.get());
    }
    // The walks visit every collider and body; with nothing dirty and no physics transform or layer
    // changed since the last one, they would find nothing to do (auto-posing queries 1,500 times in a
    // row while only finger joints move).
    void Sync() {
        // Read before the work and stored after it, so a change made during the walks leads to
        // another walk at the next call.
        const uint64_t epoch = Transform::physicsPoseEpoch();
        if (dirtyColliders.empty() && dirtyBodies.empty() && epoch == syncedEpoch) return;
        ProcessDirty();
        SyncBodies();
        SyncColliders();
        // The walks may have marked colliders or bodies for rebuilding, and queries and steps need
        // them finished.
        ProcessDirty();
        syncedEpoch = epoch;
        ++syncWalks;
    }

    // ---- stepping
    // Kinematic moves land in Bullet before the joints compute their drives, so a body held by a
    // moved kinematic anchor is driven towards where the anchor is this step, not where it was.
    // The moved kinematic body's velocity is the one Bullet will give it for the step. Applying is
    // repeatable: the last pass (after a body an owner dirtied was rebuilt) clears the targets.
    void ApplyMoves(float dt, bool last) {
        for (Rigidbody* rb : bodies) {
            if (!rb || !rb->inBulletWorld) continue;
            if (!rb->hasMoveTarget && !rb->hasRotateTarget) continue;
            btRigidBody& body = *rb->body;
            Transform& t = rb->transform();
            // A body may have one target without the other; the missing half comes from the
            // transform.
            Vector3 pos = rb->hasMoveTarget ? rb->moveTarget : t.position();
            Quaternion rot = rb->hasRotateTarget ? rb->rotateTarget : t.rotation();
            btTransform frame = BodyFrame(*rb, pos, rot);
            body.setWorldTransform(frame);
            // Velocity is the way from the previous pose to the target divided by dt: 0.1 units in
            // 0.02 seconds give 5 units per second. The interpolation pose is left alone for a
            // kinematic body, so the second pass arrives at the same result.
            if (rb->kinematic && dt > 0.0f) {
                btVector3 linear, angular;
                btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(), frame, dt, linear,
                                                   angular);
                body.setLinearVelocity(linear);
                body.setAngularVelocity(angular);
            }
            // A dynamic body is placed at its target without gaining velocity from the jump.
            if (!rb->kinematic) body.setInterpolationWorldTransform(frame);
            world.updateSingleAabb(&body);
            rb->moved = true;
            if (last) rb->hasMoveTarget = rb->hasRotateTarget = false;
        }
    }
    void ApplyForces(float dt) {
        for (Rigidbody* rb : bodies) {
            if (!rb || !rb->inBulletWorld) continue;
            rb->ApplyPendingForces(dt);
            // Noted before the solver changes it, so that events report the speed of approach
            // rather than the speed after the bounce.
            rb->preStepVelocity = FromBt(rb->body->getLinearVelocity());
        }
    }
    void WriteBack() {
        for (Rigidbody* rb : bodies) {
            if (!rb || !rb->inBulletWorld) continue;
            btRigidBody& body = *rb->body;
            if (rb->kinematic) {
                // Without a move target this step the transform is already right, and writing it
                // would only raise its version.
                if (!rb->moved) continue;
                rb->moved = false;
            } else {
                // Sleeping bodies have not moved, so their transforms stay untouched.
                if (!body.isActive()) continue;
                btVector3 w = body.getAngularVelocity();
                float limit = rb->maxSpin;
                // Shortens the spin to the limit and keeps its axis: (0, 30, 0) with a limit of 10
                // becomes (0, 10, 0).
                if (w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
            }
            const btTransform& frame = body.getWorldTransform();
            Quaternion rot = FromBt(frame.getRotation());
            Vector3 pos = FromBt(frame.getOrigin()) - rot * rb->comScaled;
            Transform& t = rb->transform();
            t.SetPositionAndRotation(pos, rot);
            (void)t.position();
            // Marks the new version as known; otherwise the next sync would read this write as a
            // move by the user and wake the body.
            rb->seenVersion = t.worldPoseVersion();
        }
    }

    // ---- contacts
    void CollectPairs(int step) {
        size_t firstNew = pairs.size();
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int n = m->getNumContacts();
            if (n == 0) continue;
            // Bullet also keeps points of shapes that are close but still apart, so one point
            // below the touch distance is required before the manifold counts.
            bool touching = false;
            for (int j = 0; j < n && !touching; ++j)
                touching = m->getContactPoint(j).getDistance() < kTouchDistance;
            if (!touching) continue;
            // The first point decides which colliders the whole manifold belongs to.
            const btManifoldPoint& first = m->getContactPoint(0);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            if (o0->getUserIndex() <= 0 || o1->getUserIndex() <= 0) continue;
            Collider* c0 = ColliderOf(o0, first.m_index0);
            Collider* c1 = ColliderOf(o1, first.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The collider with the lower id becomes a, whatever order Bullet chose, so one pair
            // always has the same key and sides.
            bool aIsBody0 = c0->id < c1->id;
            Collider* a = aIsBody0 ? c0 : c1;
            Collider* b = aIsBody0 ? c1 : c0;
            uint64_t key = PairKey(a->id, b->id);
            int index = pairIndex.Find(key);
            if (index < 0) {
                bool trigger = a->trigger || b->trigger;
                // Pairs that report nothing are not stored, so they take no room and cause no
                // later events.
                if (!PairReports(*a, *b, trigger)) continue;
                index = static_cast<int>(pairs.size());
                pairs.push_back(PairState{key, a, b, a->slot, b->slot, a->id, b->id, -1, false, trigger,
                                          false, m, aIsBody0});
                pairIndex.Set(key, index);
            }
            PairState& p = pairs[static_cast<size_t>(index)];
            // Several manifolds can belong to one pair; the first of the step supplies its points
            // and the others are ignored.
            if (p.seenStep == step) continue;
            p.seenStep = step;
            p.manifold = m;
            p.aIsBody0 = aIsBody0;
        }
        // Pairs that began in the same step go in the order of their colliders' creation.
        if (pairs.size() - firstNew > 1) {
            // Sorts just the new tail, so older pairs keep their indices. The index map is then
            // rewritten for the entries that may have moved.
            std::sort(pairs.begin() + static_cast<long>(firstNew), pairs.end(),
                      [](const PairState& x, const PairState& y) { return x.key < y.key; });
            for (size_t i = firstNew; i < pairs.size(); ++i)
                pairIndex.Set(pairs[i].key, static_cast<int>(i));
        }
    }
    void AddEvent(const PairState& p, EventKind kind) {
        ContactEvent e{kind,  p.trigger,     p.a,
                       p.b,   p.slotA,       p.slotB,
                       p.idA, p.idB,         static_cast<int>(points.size()),
                       0,     Vector3(0.0f), Vector3(0.0f)};
        // Triggers and exits carry no points or impulse.
        if (!p.trigger && kind != EventKind::Exit) {
            const btPersistentManifold& m = *p.manifold;
            // Bullet's normal points towards body 0. When a is body 1 it is turned round, so
            // stored normals always point towards a.
            float sign = p.aIsBody0 ? 1.0f : -1.0f;
            Vector3 impulse(0.0f);
            for (int j = 0; j < m.getNumContacts(); ++j) {
                const btManifoldPoint& pt = m.getContactPoint(j);
                Vector3 normal = FromBt(pt.m_normalWorldOnB) * sign;
                points.push_back(
                    StoredPoint{FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal,
                                pt.getDistance()});
                // Adds up the impulses along the normals; friction is not part of the sum.
                impulse += normal * pt.getAppliedImpulse();
            }
            e.pointCount = m.getNumContacts();
            e.impulse = impulse;
            // A collider without a body counts as standing still.
            Vector3 va = p.a->body ? p.a->body->preStepVelocity : Vector3(0.0f);
            Vector3 vb = p.b->body ? p.b->body->preStepVelocity : Vector3(0.0f);
            e.relativeVelocity = vb - va;
        }
        events.push_back(e);
    }
    void BuildEvents(int step) {
        events.clear();
        points.clear();
        for (PairState& p : pairs) {
            if (p.dead) continue;
            // The motion rule is asked again because a body may have become kinematic since the
            // pair began; such a pair ends with an Exit although it still touches.
            if (p.seenStep == step && PairReports(*p.a, *p.b, p.trigger)) {
                // A pair touching in steps 5 and 6 but not in 7 yields Enter, Stay and Exit in
                // turn.
                AddEvent(p, p.entered ? EventKind::Stay : EventKind::Enter);
                p.entered = true;
            } else {
                if (p.entered) AddEvent(p, EventKind::Exit);
                KillPair(p);
            }
        }
        CompactPairs();
    }
    // Leaves the entry in place so that the indices of other pairs stay valid. With the key gone,
    // a later touch starts a fresh pair.
    void KillPair(PairState& p) {
        pairIndex.Erase(p.key);
        p.dead = true;
        ++deadPairs;
    }
    // Ended pairs leave holes, closed in one pass once they are many, so the index is rarely rewritten.
    void CompactPairs() {
        // Waits until more than a quarter is dead: of 100 pairs, 25 dead ones are tolerated and
        // the 26th triggers the pass. Erasing keeps the order, so the events keep theirs.
        if (deadPairs * 4 <= pairs.size()) return;
        std::erase_if(pairs, [](const PairState& p) { return p.dead; });
        for (size_t i = 0; i < pairs.size(); ++i)
            pairIndex.Set(pairs[i].key, static_cast<int>(i));
        deadPairs = 0;
    }
    // Ends the pairs without an Exit event, since the collider is about to leave and must not be
    // followed afterwards.
    void DropPairsOf(const Collider& c) {
        for (PairState& p : pairs)
            if (!p.dead && (p.a == &c || p.b == &c)) KillPair(p);
    }

    // Looks the component list up anew in each round, because a callback may add or remove
    // components. False means self is gone, and then its object must not be touched either.
    template <class Fn>
    bool CallComponents(GameObject& go, const Collider& self, int slot, uint32_t id, Fn&& fn) {
        for (size_t i = 1; i < go.AllComponents().size(); ++i) {
            fn(*go.AllComponents()[i]);
            if (!Alive(&self, slot, id)) return false;
        }
        return true;
    }
    // Delivers one side of an event: to the components of self's object, then of its body's object.
    template <class Fn>
    bool DeliverToSide(Collider& self, int slot, uint32_t id, Fn&& fn) {
        GameObject& own = self.gameObject();
        if (!CallComponents(own, self, slot, id, fn)) return false;
        // When body and collider share an object, its components have already been called and are
        // not called again.
        if (self.body && &self.body->gameObject() != &own)
            return CallComponents(self.body->gameObject(), self, slot, id, fn);
        return true;
    }
    void FillCollision(Collision& out, const ContactEvent& e, bool forA) {
        Collider* self = forA ? e.a : e.b;
        Collider* other = forA ? e.b : e.a;
        out.collider = other;
        out.rigidbody = other->body;
        out.gameObject = other->body ? &other->body->gameObject() : &other->gameObject();
        out.transform = &out.gameObject->transform();
        // The stored values are from a's side; for b the velocity, impulse and normals are
        // reversed, so each side gets normals pointing towards itself.
        float sign = forA ? 1.0f : -1.0f;
        out.relativeVelocity = e.relativeVelocity * sign;
        out.impulse = e.impulse * sign;
        out.contacts.clear();
        for (int i = 0; i < e.pointCount; ++i) {
            const StoredPoint& sp = points[static_cast<size_t>(e.firstPoint + i)];
            out.contacts.push_back(ContactPoint{sp.point, sp.normal * sign, sp.separation, self, other});
        }
    }
    void DeliverEvents() {
        for (size_t i = 0; i < events.size(); ++i) {
            // A copy, because a callback that steps the world would rebuild the list under a
            // reference.
            const ContactEvent e = events[i];
            for (int side = 0; side < 2; ++side) {
                // Checked again before the second side, as the callbacks of the first may have
                // removed either collider.
                if (!Alive(e.a, e.slotA, e.idA) || !Alive(e.b, e.slotB, e.idB)) break;
                bool forA = side == 0;
                Collider& self = forA ? *e.a : *e.b;
                Collider& other = forA ? *e.b : *e.a;
                int slot = forA ? e.slotA : e.slotB;
                uint32_t id = forA ? e.idA : e.idB;
                if (e.trigger) {
                    DeliverToSide(self, slot, id, [&](Component& c) {
                        if (e.kind == EventKind::Enter)
                            c.OnTriggerEnter(other);
                        else if (e.kind == EventKind::Stay)
                            c.OnTriggerStay(other);
                        else
                            c.OnTriggerExit(other);
                    });
                } else {
                    FillCollision(scratch, e, forA);
                    DeliverToSide(self, slot, id, [&](Component& c) {
                        if (e.kind == EventKind::Enter)
                            c.OnCollisionEnter(scratch);
                        else if (e.kind == EventKind::Stay)
                            c.OnCollisionStay(scratch);
                        else
                            c.OnCollisionExit(scratch);
                    });
                }
            }
        }
    }

    // Goes by index and rereads the size, so owners added by a callback are visited too. Removed
    // ones leave null entries, which are cleared when the outermost of nested loops ends.
    template <class Fn>
    void ForEachOwner(Fn&& fn) {
        ++iteratingOwners;
        for (size_t i = 0; i < owners.size(); ++i)
            if (owners[i]) fn(*owners[i]);
        if (--iteratingOwners == 0) std::erase(owners, nullptr);
    }

    PhysicsWorld& owner;
    // The order of these members matters: the world is built from the configuration, dispatcher,
    // broadphase and solver, and being declared later it is destroyed before them.
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    JointMassScaleSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
    CalculateCombinedCallback previousFriction;
    CalculateCombinedCallback previousRestitution;
    btEmptyShape emptyShape;

    uint32_t layerMasks[32];
    std::unordered_set<uint64_t> ignored;
    // Number of bodies now in the Bullet world with kChildFiltered set.
    int childFilteredObjects = 0;

    // Indexed by Collider::slot. Leaving colliders empty their entry without shifting the others,
    // and the free list hands it out again.
    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliderSlots;
    std::vector<Rigidbody*> bodies;
    std::vector<int> freeBodySlots;
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    uint64_t syncedEpoch = 0;
    int syncWalks = 0;

    std::vector<PairState> pairs;
    size_t deadPairs = 0;
    PairIndex pairIndex;
    std::vector<ContactEvent> events;
    std::vector<StoredPoint> points;
    Collision scratch;

    std::vector<PhysicsConstraintOwner*> owners;
    int iteratingOwners = 0;
};

// ------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {
    impl->world.setGravity(ToBt(gravityValue));
}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().Service<PhysicsWorld>();
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return impl->world;
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!IsFinite(value)) {
        Debug::LogWarning("Physics: a non-finite gravity was refused");
        return;
    }
    gravityValue = value;
    impl->world.setGravity(ToBt(value));
    // Bullet's setGravity also overwrites the gravity of its active bodies, so each body's own
    // settings are applied again.
    for (Rigidbody* rb : impl->bodies)
        if (rb && rb->body) rb->ApplySettingsToBody();
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return world().LayerToName(layer);
}
int PhysicsWorld::NameToLayer(std::string_view name) const {
    return world().NameToLayer(name);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Debug::LogError(
            fmt::format("Physics: layers must be between 0 and 31 (got {} and {})", layerA, layerB));
        return;
    }
    auto set = [&](int a, int b) {
        if (ignore)
            impl->layerMasks[a] &= ~(1u << b);
        else
            impl->layerMasks[a] |= 1u << b;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Bullet asks the pair filter when a pair forms, so pairs that already exist would ignore the
    // new mask. Rebuilding the colliders of both layers forms them afresh.
    for (const auto& s : impl->colliders)
        if (s.collider && (s.collider->seenLayer == layerA || s.collider->seenLayer == layerB))
            impl->MarkColliderDirty(*s.collider);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !impl->LayersCollide(layerA, layerB);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer < 0 || layer > 31 ? 0u : impl->layerMasks[layer];
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    uint64_t key = PairKey(a.id, b.id);
    // Changes the set and tests for a change in one go: repeating the present setting returns here
    // and causes no rebuild.
    if (ignore ? !impl->ignored.insert(key).second : impl->ignored.erase(key) == 0) return;
    impl->MarkColliderDirty(a);
    impl->MarkColliderDirty(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return impl->ignored.count(PairKey(a.id, b.id)) > 0;
}

void PhysicsWorld::SyncTransforms() {
    impl->Sync();
}

int PhysicsWorld::transformSyncWalks() const {
    return impl->syncWalks;
}

void PhysicsWorld::AddConstraintOwner(PhysicsConstraintOwner& owner) {
    if (std::find(impl->owners.begin(), impl->owners.end(), &owner) == impl->owners.end())
        impl->owners.push_back(&owner);
}

void PhysicsWorld::RemoveConstraintOwner(PhysicsConstraintOwner& owner) {
    auto it = std::find(impl->owners.begin(), impl->owners.end(), &owner);
    if (it == impl->owners.end()) return;
    // While ForEachOwner is running, erasing would shift the entries under its index, so the slot
    // is only emptied.
    if (impl->iteratingOwners > 0)
        *it = nullptr;
    else
        impl->owners.erase(it);
}

void PhysicsWorld::DeliverControllerHit(Collider& controller, const ControllerColliderHit& hit) {
    GameObject& go = controller.gameObject();
    auto life = go.lifeline();
    for (size_t i = 1; i < go.AllComponents().size() && life->alive; ++i)
        go.AllComponents()[i]->OnControllerColliderHit(hit);
}

Collider* PhysicsWorld::ColliderFromBullet(const btCollisionObject* object, int childIndex) const {
    return object ? impl->ColliderOf(object, childIndex) : nullptr;
}

bool PhysicsWorld::PassesFilter(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
    if (!c.registered) return false;
    // The unsigned shift keeps layer 31, the sign bit of the int mask, well behaved.
    if (!((static_cast<uint32_t>(layerMask) >> c.seenLayer) & 1u)) return false;
    if (!c.trigger) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

int PhysicsWorld::activePairCount() const {
    return static_cast<int>(impl->pairs.size() - impl->deadPairs);
}

void PhysicsWorld::OnFixedStep() {
    Step(world().fixedDeltaTime());
}

// Runs one step in a fixed order. Transforms go in first and come out before any callback, so
// owners and components see the poses of this step.
void PhysicsWorld::Step(float dt) {
    Impl& m = *impl;
    m.Sync();
    m.ApplyMoves(dt, false);
    m.ForEachOwner([](PhysicsConstraintOwner& o) { o.OnBeforePhysicsStep(); });
    // An owner may have dirtied a body, whose rebuild starts again from the transform; the second
    // ApplyMoves puts the move targets back on it.
    m.ProcessDirty();
    m.ApplyMoves(dt, true);
    m.ApplyForces(dt);
    // With 0 substeps Bullet advances once by exactly dt instead of dividing the time into its own
    // fixed steps.
    m.world.stepSimulation(dt, 0);
    m.WriteBack();
    m.ForEachOwner([](PhysicsConstraintOwner& o) { o.OnAfterPhysicsStep(); });
    ++steps;
    m.CollectPairs(steps);
    m.BuildEvents(steps);
    m.DeliverEvents();
}

// ---- registration

void PhysicsWorld::Register(Collider& c) {
    if (c.registered) return;
    int slot;
    if (!impl->freeColliderSlots.empty()) {
        slot = impl->freeColliderSlots.back();
        impl->freeColliderSlots.pop_back();
    } else {
        slot = static_cast<int>(impl->colliders.size());
        impl->colliders.emplace_back();
    }
    impl->colliders[static_cast<size_t>(slot)] = {&c, c.id};
    c.slot = slot;
    c.registered = true;
    c.shapeDirty = true;
    ++c.transform().physicsParts;
    // Added by hand because the flag was set just above, and MarkColliderDirty would return at
    // once.
    impl->dirtyColliders.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.registered) return;
    --c.transform().physicsParts;
    // Pairs go first, then every Bullet use of the shape, and the shape itself last, as Bullet
    // refers to it by plain pointer.
    impl->DropPairsOf(c);
    impl->RemoveOwnObject(c);
    impl->DetachFromBody(c);
    c.shape.reset();
    c.registered = false;
    c.shapeDirty = false;
    // Emptying the slot makes Alive fail for events still waiting, so their delivery passes this
    // collider by.
    impl->colliders[static_cast<size_t>(c.slot)] = {};
    impl->freeColliderSlots.push_back(c.slot);
    c.slot = -1;
    std::erase(impl->dirtyColliders, &c);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.registered) return;
    int slot;
    if (!impl->freeBodySlots.empty()) {
        slot = impl->freeBodySlots.back();
        impl->freeBodySlots.pop_back();
    } else {
        slot = static_cast<int>(impl->bodies.size());
        impl->bodies.push_back(nullptr);
    }
    impl->bodies[static_cast<size_t>(slot)] = &rb;
    rb.slot = slot;
    rb.registered = true;
    rb.shapeDirty = true;
    ++rb.transform().physicsParts;
    impl->dirtyBodies.push_back(&rb);
    // Colliders below may so far be static or belong to a body higher up; rebuilding lets
    // FindBodyFor choose this one.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        impl->MarkColliderDirty(*c);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (!rb.registered) return;
    --rb.transform().physicsParts;
    // Owners are told while the Bullet body still exists, so they can let go of constraints
    // attached to it.
    impl->ForEachOwner([&](PhysicsConstraintOwner& o) { o.OnBodyLeaving(rb); });
    impl->RemoveBodyFromWorld(rb);
    if (rb.body) {
        rb.storedVelocity = FromBt(rb.body->getLinearVelocity());
        rb.storedAngularVelocity = FromBt(rb.body->getAngularVelocity());
    }
    auto attached = std::move(rb.colliders);
    rb.colliders.clear();
    for (Collider* c : attached) {
        impl->RemoveOwnObject(*c);
        c->body = nullptr;
        c->childIndex = -1;
        // At the next rebuild the collider joins a body higher up, or becomes an object of its own
        // if there is none.
        impl->MarkColliderDirty(*c);
    }
    rb.parts.clear();
    rb.body.reset();
    rb.compound.reset();
    rb.registered = false;
    rb.shapeDirty = false;
    rb.inBulletWorld = false;
    impl->bodies[static_cast<size_t>(rb.slot)] = nullptr;
    impl->freeBodySlots.push_back(rb.slot);
    rb.slot = -1;
    std::erase(impl->dirtyBodies, &rb);
}

void PhysicsWorld::MarkShapeDirty(Collider& c) {
    impl->MarkColliderDirty(c);
}
void PhysicsWorld::MarkBodyDirty(Rigidbody& rb) {
    impl->MarkBodyDirty(rb);
}
void PhysicsWorld::MarkFilterDirty(Collider& c) {
    impl->MarkColliderDirty(c);
}

// Removes the ignored pairs naming this collider. Unregister leaves them alone, so they survive a
// collider being unregistered and registered again.
void PhysicsWorld::ForgetCollider(Collider& c) {
    if (impl->ignored.empty()) return;
    std::erase_if(impl->ignored, [&](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == c.id || static_cast<uint32_t>(key) == c.id;
    });
}

void PhysicsWorld::EnsureBody(Rigidbody& rb) {
    if (!rb.registered) return;
    impl->ProcessDirty();
    // Reached without a body when nothing was dirty to create one; the new body is not added to
    // the world here.
    if (!rb.body) impl->CreateBulletBody(rb);
}

void PhysicsWorld::PushPose(Collider& c) {
    impl->PushPose(c);
}

}  // namespace engine
