#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Collision.h"
#include "grab/GrabEventTypes.h"
#include "grab/GrabbableEvents.h"
#include "input/InputEnums.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class Magazine;
class MagazineSlide;
class WeaponSlide;

enum class FiringType { Semi, Automatic };
enum class ReloadType { InfiniteAmmo, ManualClip, InternalAmmo, Magazine };

using RaycastHitEvent = engine::Event<const engine::RaycastHit&>;

// The firearm, driven by the trigger of the hand that holds its grabbable. A full pull fires a ray
// from the muzzle (or a physical projectile, always when so set or while time runs slowed) that
// damages, pushes and marks what it hits; rounds come from one of four sources into a chamber of
// a live round and a spent casing; it works with its slide and magazine well, kicks back, flashes,
// throws out casings and raises a callback list for every step.
class RaycastWeapon : public GrabbableEvents {
public:
    float MaxRange = 25.0f;
    float Damage = 25.0f;
    FiringType FiringMethod = FiringType::Semi;
    ReloadType ReloadMethod = ReloadType::InfiniteAmmo;
    float FiringRate = 0.2f;
    float BulletImpactForce = 1000.0f;
    float InternalAmmo = 0.0f;
    float MaxInternalAmmo = 10.0f;
    bool AutoChamberRounds = true;
    bool MustChamberRounds = false;
    bool AlwaysFireProjectile = false;
    bool FireProjectileInSlowMo = true;
    float SlowMoRateOfFire = 0.3f;
    float ShotForce = 10.0f;
    float BulletCasingForce = 3.0f;
    bool LaserGuided = false;
    bool SafetyOn = false;
    engine::Vector3 RecoilForce{0.0f};
    engine::Vector3 RecoilForceTwoHanded{0.0f};
    float RecoilDuration = 0.3f;
    int ValidLayers = 0;
    engine::Ref<engine::Transform> TriggerTransform;
    float TriggerRotateSpeed = 15.0f;
    engine::Ref<engine::Transform> MuzzlePointTransform;
    engine::Ref<engine::Transform> MuzzlePointSilencedTransform;
    engine::Ref<engine::Transform> EjectPointTransform;
    engine::Ref<engine::Transform> ChamberedBullet;
    engine::Ref<engine::GameObject> MuzzleFlashObject;
    engine::Ref<engine::GameObject> MuzzleFlashSilencedObject;
    engine::Ref<engine::GameObject> BulletCasingPrefab;
    engine::Ref<engine::GameObject> ProjectilePrefab;
    engine::Ref<engine::GameObject> HitFXPrefab;
    std::shared_ptr<engine::AudioClip> GunShotSound;
    float GunShotVolume = 0.75f;
    bool IsSilenced = false;
    std::shared_ptr<engine::AudioClip> GunShotSilencedSound;
    float GunShotSilencedVolume = 0.75f;
    std::shared_ptr<engine::AudioClip> EmptySound;
    float EmptySoundVolume = 1.0f;
    bool ForceSlideBackOnLastShot = true;
    std::vector<GrabbedControllerBinding> EjectInput{GrabbedControllerBinding::Button2Down};
    std::vector<GrabbedControllerBinding> ReleaseSlideInput{GrabbedControllerBinding::Button1Down};
    std::vector<GrabbedControllerBinding> ReloadInput{GrabbedControllerBinding::Button2Down};
    bool BulletInChamber = false;
    bool EmptyBulletInChamber = false;

    PlainEvent onShootEvent;
    PlainEvent onAttachedAmmoEvent;
    PlainEvent onDetachedAmmoEvent;
    PlainEvent onWeaponChargedEvent;
    FloatEvent onDealtDamageEvent;
    RaycastHitEvent onRaycastHitEvent;
    PlainEvent onPlayedEmptyShotEvent;
    PlainEvent onEjectMagazineEvent;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

    // Each frame while held: the trigger part, firing, the release, eject and reload bindings and
    // the chambered round's visibility.
    void OnTrigger(float triggerValue) override;
    virtual int GetMaxBulletCount();
    virtual void Shoot();
    virtual void CheckReloadInput();
    virtual void OnAttachedAmmo();
    virtual void Reload();
    virtual void ApplyRecoil();
    virtual void EjectMagazine();
    virtual void OnDetachedAmmo();
    virtual int GetBulletCount();
    virtual void OnWeaponCharged(bool ejectChambered);
    virtual void RemoveBullet();
    virtual void OnRaycastHit(const engine::RaycastHit& hit);
    virtual void OnAttachedAmmo(Magazine* magazine);
    virtual void UnlockSlide();
    virtual void ApplyParticleFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                                 engine::Collider* collider);
    virtual engine::Routine MuzzleFlashRoutine();
    virtual void PlayEmptyShotSound();
    virtual void EjectCasing();

    void ChamberRound();
    void EjectShell() { EjectCasing(); }
    void ToggleSilenced(bool silenced) { IsSilenced = silenced; }
    float GetLastShotTime() const { return lastShotTime; }
    bool GetReadyToShoot() const { return readyToShoot; }
    engine::Transform* GetMuzzlePointTransform() const;
    engine::GameObject* GetMuzzleFlashObject() const;
    void UpdateChamberedBulletDisplay();
    void DoMuzzleFlash();
    WeaponSlide* Slide() const { return slide.get(); }
    Magazine* AttachedMagazine() const { return attachedMagazine.get(); }

private:
    Grabber* HoldingGrabber() const;
    bool AnyBindingPressed(const std::vector<GrabbedControllerBinding>& bindings) const;
    bool CanFire();
    bool FiresProjectile() const;
    void FireProjectile(engine::Transform& muzzle);
    void FireRay(engine::Transform& muzzle);
    void Pulse(float amplitude);
    void TurnTrigger(float triggerValue);
    engine::GameObject* CurrentFlashObject() const;

    float lastShotTime = 0.0f;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<WeaponSlide> slide;
    bool readyToShoot = true;
    engine::Ref<Magazine> attachedMagazine;
    engine::Ref<MagazineSlide> magazineSlide;
    bool playedEmptySound = false;
    engine::Coroutine muzzleFlashRoutine;
    engine::Ref<engine::GameObject> shownFlash;
    // OnTrigger arrives once per holding hand; only the first call of a frame (the primary hand's)
    // acts, so a second hand's released trigger does not re-arm a semi-automatic.
    int lastTriggerFrame = -1;
    RequiredPartner muzzle{"RaycastWeapon", "MuzzlePointTransform", "it does not fire"};
};

}  // namespace Torvik
