/*
 * Supplies preview names, preferring a set prefab's own name over the fixed one, and splits a
 * two-handed grab point into a right-hand original and a left-hand copy with selected axes
 * negated.
 */
#include "grab/GrabPoint.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

using engine::Vector3;

std::string GrabPoint::GetRightHandPreviewName() {
    if (engine::GameObject* prefab = RightHandPreviewPrefab.get()) return prefab->name();
    return kRightHandPreviewName;
}

std::string GrabPoint::GetLeftHandPreviewName() {
    if (engine::GameObject* prefab = LeftHandPreviewPrefab.get()) return prefab->name();
    return kLeftHandPreviewName;
}

GrabPoint* GrabPoint::SetupMirroredGrabPoint() {
    if (!InvertLeftHand || !LeftHandIsValid || !RightHandIsValid) return nullptr;
    // Cleared before copying, so the copy inherits InvertLeftHand as false and a second call on
    // either point returns null.
    LeftHandIsValid = false;
    InvertLeftHand = false;

    engine::Transform& source = transform();
    engine::GameObject& copy = engine::World::Current().Instantiate(gameObject(), source.parent());
    auto* mirrored = copy.GetComponent<GrabPoint>();
    mirrored->LeftHandIsValid = true;
    mirrored->RightHandIsValid = false;

    Vector3 position = source.localPosition();
    // Each axis has its own flag. With the defaults, position (0.02, 0.01, 0.05) becomes (-0.02,
    // 0.01, 0.05), and angles (10, 30, 5) become (10, -30, -5).
    if (InvertLeftPositionX) position.x = -position.x;
    if (InvertLeftPositionY) position.y = -position.y;
    if (InvertLeftPositionZ) position.z = -position.z;
    Vector3 euler = source.localEulerAngles();
    if (InvertLeftEulerX) euler.x = -euler.x;
    if (InvertLeftEulerY) euler.y = -euler.y;
    if (InvertLeftEulerZ) euler.z = -euler.z;
    copy.transform().SetLocalPosition(position);
    copy.transform().SetLocalEulerAngles(euler);
    return mirrored;
}

}  // namespace Torvik
