#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Torvik {

// A hit effect: a decal of random size and roll that sticks to what was hit where it can, and
// removes itself after a while.
class BulletHole : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> BulletHoleDecal;
    bool RandomYRotation = true;
    float DestroyTime = 10.0f;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

    // Makes the decal follow the struck collider when its scale is uniform; otherwise the decal
    // stays on a static object for DestroyTime and leaves a moving one at once.
    void TryAttachTo(engine::Collider* collider);

private:
    RequiredPartner decal{"BulletHole", "BulletHoleDecal", "no decal is placed"};
};

}  // namespace Torvik
