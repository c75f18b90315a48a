/*
 * Keeps the hierarchy of transforms and derives world poses from local ones on demand. Setters
 * write local values, converting world input through the parent first, and mark the transform and
 * its descendants dirty; getters refresh the cached world values, parents before children.
 * SetParent keeps the parent pointer, the child lists and the world's list of roots in step. Two
 * counters shared by all transforms let other code notice pose changes by comparing numbers.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {
// Shared by all transforms, so no two changes get the same number. It starts at 1 because 0 is the
// version of a transform that has not yet been marked.
uint64_t nextPoseVersion = 1;
uint64_t physicsEpoch = 1;

// Applied to a point from right to left: scale, then rotation, then translation. ParentToLocal
// undoes the steps in the opposite order, so the two must change together.
Matrix4x4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4x4(1.0f), t.localScale());
}
Vector3 ParentToLocal(const Transform& t, const Vector3& p) {
    // With position (1, 0, 0), no rotation and scale 2, the parent-space point (5, 0, 0) becomes
    // (2, 0, 0).
    return SafeDivide(Inverse(t.localRotation()) * (p - t.localPosition()), t.localScale());
}
}  // namespace

// Invariant: a clean transform has clean ancestors, so a dirty one has dirty descendants and the
// walk can stop there. The version changes on every clean-to-dirty step; anything that synced
// with the pose has read it (and cleaned it) since.
void Transform::MarkDirty() {
    if (dirty) return;
    dirty = true;
    version = nextPoseVersion++;
    // The recursion reaches the descendants, so moving a plain parent also advances the epoch when
    // a clean transform below it carries physics parts.
    if (physicsParts > 0) ++physicsEpoch;
    for (Transform* child : children) child->MarkDirty();
}

uint64_t Transform::physicsPoseEpoch() { return physicsEpoch; }
void Transform::NotePhysicsChange() { ++physicsEpoch; }

void Transform::Refresh() const {
    if (!dirty) return;
    if (parentTransform) {
        // The parent's cached values are read directly below, so they must be brought up to date
        // first.
        parentTransform->Refresh();
        worldMtx = parentTransform->worldMtx * LocalMatrix(*this);
        worldPos = Vector3(worldMtx[3]);
        // Rotation is chained separately because the matrix also contains scale, and possibly
        // shear, from the parents. Normalizing keeps rounding errors from building up along the
        // chain.
        worldRot = Normalize(parentTransform->worldRot * localRot);
        worldScl = parentTransform->worldScl * localScl;
    } else {
        worldMtx = LocalMatrix(*this);
        worldPos = localPos;
        worldRot = localRot;
        worldScl = localScl;
    }
    dirty = false;
}

uint64_t Transform::worldPoseVersion() const { return version; }

void Transform::SetLocalPosition(const Vector3& value) {
    localPos = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Stored rotations are kept at unit length, since the matrix and the world rotation are built
    // straight from them.
    localRot = Normalize(value);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScl = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPos = position;
    localRot = Normalize(rotation);
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return EulerAngles(localRot); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

Vector3 Transform::position() const {
    Refresh();
    return worldPos;
}

void Transform::SetPosition(const Vector3& value) {
    // The stored value is local, so the world point is taken into the parent's space; a root's
    // local and world positions are the same.
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRot;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent * local, so the local one is the parent's inverse * world.
    SetLocalRotation(parentTransform ? Inverse(parentTransform->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Writes both local values before marking, so the subtree is walked and the version raised
    // once rather than twice.
    if (parentTransform) {
        localPos = parentTransform->InverseTransformPoint(position);
        localRot = Normalize(Inverse(parentTransform->rotation()) * rotation);
    } else {
        localPos = position;
        localRot = Normalize(rotation);
    }
    MarkDirty();
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScl;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& direction) {
    SetRotation(LookRotation(direction, Vector3(0, 1, 0), rotation()));
}
void Transform::SetUp(const Vector3& direction) {
    // Built from the fixed world axis and not from the current rotation, so any earlier turn about
    // that axis is replaced.
    SetRotation(FromToRotation(Vector3(0, 1, 0), direction));
}
void Transform::SetRight(const Vector3& direction) {
    SetRotation(FromToRotation(Vector3(1, 0, 0), direction));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as its own child. SetParent relies on that
    // to refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &other) return true;
    return false;
}

// Leaves the transform in neither a child list nor the root list. The caller must add it to one of
// them and mark it dirty, as SetParent does.
void Transform::DetachFromParent() {
    World& w = gameObject().world();
    if (parentTransform) {
        auto& siblings = parentTransform->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        w.RemoveRoot(*this);
    }
    parentTransform = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // A cycle would make the walks up the parent chain, and the recursion in Refresh, endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("Cannot parent \"" + name() + "\" under its own descendant \"" + newParent->name() + "\"");
        return;
    }
    // Active state and world pose depend on the old parents, so they are read before the link is
    // cut.
    bool wasActive = gameObject().activeInHierarchy();
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scl = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) {
        newParent->children.push_back(this);
    } else {
        gameObject().world().AddRoot(*this);
    }
    if (worldPositionStays) {
        if (newParent) {
            localPos = newParent->InverseTransformPoint(pos);
            localRot = Normalize(Inverse(newParent->rotation()) * rot);
            // The local scale is the wanted world scale divided by the new parent's: 4 under a
            // parent of 2 is stored as 2.
            localScl = SafeDivide(scl, newParent->lossyScale());
        } else {
            localPos = pos;
            localRot = rot;
            localScl = scl;
        }
    }
    dirty = false;  // force the walk: the parent chain changed even if this was already dirty
    MarkDirty();
    // Called last, when links and pose are already those of the new place; wasActive passes on the
    // state from before the move.
    gameObject().world().OnReparented(gameObject(), wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

// Walks one path part per round. The first matching child is taken without backtracking, so a
// later sibling of the same name is not searched for the rest of the path. Children waiting to be
// destroyed are skipped. An empty path gives null, and a slash at the end is ignored.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children)
            if (child->gameObject().name() == part && !child->gameObject().destroyRequested()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parentTransform ? parentTransform->children : gameObject().world().Roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Only the order below a parent can be set; for a root the call does nothing.
    if (!parentTransform) return;
    auto& list = parentTransform->children;
    list.erase(std::find(list.begin(), list.end(), this));
    // The list is already one shorter here, so its size is the last valid place: among three
    // children, 2 or more means last. SetAsLastSibling depends on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform) SetSiblingIndex(parentTransform->childCount());
}

// SetParent takes the child out of this list, so the loop reads the last one anew each time
// instead of iterating over a changing vector.
void Transform::DetachChildren() {
    while (!children.empty()) children.back()->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Refresh();
    return Vector3(worldMtx * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::TransformVector(const Vector3& vector) const {
    Refresh();
    // The fourth component 0 leaves the translation out, while rotation and scale still apply.
    return Vector3(worldMtx * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Goes down from the root one level at a time instead of inverting the world matrix, which has
    // no inverse when a scale is zero.
    Vector3 p = parentTransform ? parentTransform->InverseTransformPoint(point) : point;
    return ParentToLocal(*this, p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Vector3 v = parentTransform ? parentTransform->InverseTransformVector(vector) : vector;
    return SafeDivide(Inverse(localRot) * v, localScl);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Refresh();
    return worldMtx;
}

// Needs a non-zero scale on each axis up the chain, because it inverts the full matrix.
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // A step in own axes is only rotated, not scaled, so its length in world units stays as given.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the point and the orientation by the same rotation: from (3, 0, 0),
    // 180 degrees about Y around (1, 0, 0) leads to (-1, 0, 0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // A target at the own position gives no direction, so the rotation stays.
    if (IsZero(direction)) return;
    SetRotation(LookRotation(direction, worldUp, rotation()));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

}  // namespace engine
