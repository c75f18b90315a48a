#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class FixedJoint;
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Torvik {

class Grabbable;

// Lets a sharp weapon stab into a dynamic body and stay in it. A hard enough contact fixes the
// struck body to a small helper body ("JointHelper") that may only slide along the weapon's blade
// (its local y axis); the depth is where that slide is held, between a shallowest and a deepest
// point. While the hand moves the weapon in or out the depth follows, and pulling it out past the
// break distance, or losing the struck body, lets go.
class PunctureCollider : public engine::Behaviour {
public:
    // A contact must exceed this force (impulse / physics step) to stab.
    float FRequiredPenetrationForce = 150.0f;
    float MinPenetration = 0.01f;
    float MaxPenetration = 0.2f;
    // PunctureValue beyond which the stab lets go; 0 switches the check off.
    float BreakDistance = 0.2f;

    bool HasPunctured = false;
    engine::Ref<engine::GameObject> PuncturedObject;
    // How far (m) the helper is pulled out of the struck body along the blade; 0 when not stabbed.
    float PunctureValue = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    // Sets the depth, kept within [MinPenetration, MaxPenetration].
    void SetPenetration(float depth);
    void ReleasePuncture();

    virtual void AdjustJointMass();
    virtual void MovePunctureDown();
    virtual void UpdatePunctureValue();
    virtual void ApplyResistanceForce();
    virtual bool CanPunctureObject(engine::GameObject* go);
    virtual void MovePunctureUp();
    // The contact point is not used.
    virtual void DoPuncture(engine::Collider* collider, const engine::Vector3& contactPoint);
    virtual void CheckPunctureRelease();
    virtual void CheckBreakDistance();

private:
    void BuildJointHelper();
    void MoveDepthAnchor(float change);
    bool WeaponHeld() const;

    engine::Ref<engine::Collider> weaponCollider;
    engine::Ref<engine::Rigidbody> weaponBody;
    std::vector<engine::Ref<engine::Collider>> weaponColliders;
    engine::Ref<Grabbable> punctureGrabbable;
    engine::Ref<engine::Collider> puncturedCollider;
    engine::Ref<engine::GameObject> jointHelper;
    engine::Ref<engine::Rigidbody> jointHelperBody;
    engine::Ref<engine::ConfigurableJoint> slideJoint;
    engine::Ref<engine::FixedJoint> holdJoint;
    float startAnchorY = 0.0f;
    float shallowAnchorY = 0.0f;
    float deepAnchorY = 0.0f;
    float previousPunctureValue = 0.0f;
};

}  // namespace Torvik
