#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object in the parent/child hierarchy. World values are
// derived from the chain of local ones and cached until something up the chain changes.
class Transform : public Component {
public:
    // Local pose (relative to the parent).
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& value);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // The world scale, as the product of the local scales up the chain.
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetRight(const Vector3& direction);

    // Changes whenever the world pose of this transform changes (its own or any parent's).
    uint64_t worldPoseVersion() const;
    // Changes whenever a transform that carries a collider or body in the physics world (or a layer)
    // changes: while it stays the same, the physics world has nothing of the scene to catch up on.
    static uint64_t physicsPoseEpoch();
    static void NotePhysicsChange();

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    // Reparents (null for the root). With worldPositionStays the world pose is kept, otherwise
    // the local values are kept. Parenting under an own descendant is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names below this transform ("Hand/Grabber").
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Conversions between local and world space. The inverse ones survive a zero scale on an axis
    // (that axis maps to 0).
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;

    void MarkDirty();
    void Refresh() const;
    void DetachFromParent();

    Vector3 localPos{0, 0, 0};
    Quaternion localRot{1, 0, 0, 0};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;

    mutable bool dirty = true;
    mutable Vector3 worldPos{0, 0, 0};
    mutable Quaternion worldRot{1, 0, 0, 0};
    mutable Vector3 worldScl{1, 1, 1};
    mutable Matrix4x4 worldMtx{1.0f};
    uint64_t version = 0;
    int physicsParts = 0;  // colliders and bodies of the physics world on this transform
};

}  // namespace engine
