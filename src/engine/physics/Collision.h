#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One point of a contact as seen from the receiving side: the normal points towards thisCollider.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact delivered to OnCollisionEnter/Stay/Exit. It describes the other side; the pointers are
// valid during the callback only (keep a Ref to hold on to them).
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the other side's body, if it has one
    GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one at the contact, before the impact.
    Vector3 relativeVelocity{0.0f};
    // Total impulse the solver applied to resolve the contact this step (towards this side).
    Vector3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

// The result of a ray or sphere cast. Holds weak references, so a kept hit never dangles.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
};

// What a character controller's move touched (reported by the controller during Move).
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

}  // namespace engine
