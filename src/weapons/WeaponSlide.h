#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Torvik {

class Grabbable;
class RaycastWeapon;

// A firearm's slide: a grabbable child of the weapon that runs along its local z axis between a
// rear and a front stop. Pulled fully back by hand it charges the weapon; it locks back after the
// last shot and lets go when grabbed or released; after an automatic shot it blows back and
// returns. It rests nearly weightless while the weapon is not held and stays put during a teleport.
class WeaponSlide : public engine::Behaviour {
public:
    float MinLocalZ = -0.03f;
    float MaxLocalZ = 0.0f;
    bool LockSlide = true;
    float AnimateSlideReturn = 10.0f;
    bool LockedBack = false;
    std::shared_ptr<engine::AudioClip> SlideReleaseSound;
    std::shared_ptr<engine::AudioClip> LockedBackSound;
    bool ZeroMassWhenNotHeld = true;
    float fireSlideBackDuration = 0.1f;
    float BlowbackSpeed = 10.0f;
    float slideSpeedForward = 5.0f;
    bool doingBlowBack = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void UnlockSlidePosition();
    virtual void UpdateHeldSlide();
    virtual void UpdateSlideAnimation();
    virtual void UnlockBack();
    virtual void LockBack();
    virtual void LockSlidePosition();

    // Starts a blowback; its timing comes from fireSlideBackDuration, not from the argument.
    void BlowbackSlide(float duration);
    bool SlideForward() const { return slideForward; }
    bool PositionFrozen() const { return positionFrozen; }

private:
    engine::Routine UnlockSlideRoutine();
    void FindPartners();
    bool SlideOrWeaponHeld() const;
    void PlaySoundSegment(float from, float to, float volume);
    void SetLocalZ(float z);
    void OnRearStop();
    void OnFrontStop();

    bool slideForward = true;
    engine::Ref<RaycastWeapon> weapon;
    engine::Ref<Grabbable> weaponGrabbable;
    engine::Ref<Grabbable> slideGrabbable;
    engine::Vector3 initialLocalPosition{0.0f};
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> body;
    float initialMass = 1.0f;
    bool noRigidbody = false;
    engine::Vector3 frozenLocalPosition{0.0f};
    bool positionFrozen = false;
    float blowbackStartTime = 0.0f;
    bool blowbackFinished = false;
    int beforeTeleportToken = 0;
    int afterTeleportToken = 0;
    RequiredPartner grabbablePartner{"WeaponSlide", "Grabbable", "the slide does not move"};
};

}  // namespace Torvik
