#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Grabber;
class GrabberArea;
class RaycastWeapon;

enum class MagazineEjectDirection { Down, Back };

// A magazine well: a trigger volume on a weapon that captures a grabbable magazine by name, draws
// it up into place, locks it and reports it to the weapon; the other hand pulls it out by gripping
// near the well, and an ejection throws it out with a push.
class MagazineSlide : public engine::Behaviour {
public:
    std::string AcceptableMagazineName = "Clip";
    engine::Ref<Grabbable> AttachedWeapon;
    float InsertSpeed = 10.0f;
    float ClipSnapDistance = 0.075f;
    float ClipUnsnapDistance = 0.15f;
    float EjectForce = 1.0f;
    MagazineEjectDirection EjectDirection = MagazineEjectDirection::Down;
    bool OffsetMagOnEject = true;
    engine::Vector3 MagEjectOffset{0.0f, -0.1f, 0.0f};
    float ReattachInterval = 0.2f;
    engine::Ref<Grabbable> HeldMagazine;
    float MagazineDistance = 0.0f;
    bool CanGrabMagazine = true;
    std::shared_ptr<engine::AudioClip> ClipAttachSound;
    std::shared_ptr<engine::AudioClip> ClipDetachSound;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual Grabbable* DetachMagazine();
    virtual void AttachGrabbableMagazine(Grabbable* magazine, engine::Collider* collider);
    virtual void PositionHeldMagazine();

    void EjectMagazine();
    void EjectMagazine(float force);
    void OnGrabClipArea(Grabber* grabber);
    bool MagazineLocked() const { return magazineLocked; }
    bool MagazineInserting() const { return magazineInserting; }

private:
    engine::Routine EjectMagazineRoutine(engine::Ref<Grabbable> ejectedMag);
    void CheckGrabClipInput();
    void LockMagazine();
    void TellWeaponAttached(Grabbable& magazine);
    bool EjectWaitOver(float seconds) const;
    bool GrabWaitOver(const Grabbable& magazine) const;

    engine::Ref<GrabberArea> grabberArea;
    engine::Ref<RaycastWeapon> weapon;
    engine::Ref<engine::Collider> magazineCollider;
    engine::Ref<engine::Rigidbody> magazineBody;
    bool magazineInserting = false;
    bool magazineLocked = false;
    float lastEjectTime = 0.0f;
    // Until a magazine first leaves, there is no ejection to wait for: a well loaded in the scene
    // locks its magazine in the first frame.
    bool everDetached = false;
    float pendingEjectForce = 0.0f;
};

}  // namespace Torvik
