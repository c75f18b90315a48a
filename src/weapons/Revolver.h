#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "grab/GrabbableEvents.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class AudioClip;
class Collider;
class Transform;
}  // namespace engine

namespace Torvik {

class MagazineSlide;
class RaycastWeapon;
class WeaponSpinner;

// Makes the RaycastWeapon beside it a revolver: a magazine well per chamber, a hammer and a
// cylinder that follow the trigger, a cylinder that advances a chamber per shot or dry click and
// swings out and back on button 2 or a flick of the wrist; button 1 ejects the rounds while it is
// out and spins the gun while it is in.
class Revolver : public GrabbableEvents {
public:
    engine::Ref<engine::Transform> CylinderArm;
    float CylinderArmOpenAngle = -90.0f;
    engine::Ref<engine::Transform> CylinderTransform;
    bool RotateCylinderOnFire = true;
    std::shared_ptr<engine::AudioClip> CylinderOpenSound;
    std::shared_ptr<engine::AudioClip> CylinderCloseSound;
    std::vector<engine::Ref<MagazineSlide>> BulletInserts;
    float OpenSpeed = 360.0f;
    float CloseSpeed = 720.0f;
    float FlickCloseMagnitude = 10.0f;
    bool UseAngularXForFlickClose = false;
    bool AutoEjectEmptyShells = false;
    bool DisableHandTriggerOnSpindleOpen = true;
    engine::Ref<engine::Collider> SecondHandTrigger;
    engine::Ref<engine::Transform> HammerTransform;
    float HammerOpenAngle = -45.0f;
    bool SpinOnButton1 = true;
    float MagnitudeShower = 0.0f;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;
    void OnTrigger(float triggerValue) override;
    void OnButton1Down() override;
    void OnButton2Down() override;

    void ToggleSpindle();
    void OnShoot();
    void OnPlayedEmptyShot();
    void EjectBullets();
    void CheckAutoEject();
    void EnableInserts();
    void DisableInserts();

    int CurrentChamber() const { return currentChamber; }
    bool CylinderOpen() const { return cylinderOpen; }
    bool CylinderMoving() const { return cylinderMoving; }

private:
    engine::Routine OpenCylinderRoutine();
    engine::Routine CloseCylinderRoutine();
    bool HasPartners();
    void AnimateHammer(float triggerValue, bool recentShot, bool ready);
    void AnimateCylinder(float triggerValue, bool recentShot, bool ready);
    void CheckFlickClose();
    void SetArmZ(float z);
    void SetInsertsGrabbable(bool grabbable);

    int chamberCount = 6;
    int currentChamber = 0;
    bool cylinderOpen = false;
    bool cylinderMoving = false;
    bool triggerReady = false;
    engine::Ref<RaycastWeapon> weapon;
    engine::Ref<WeaponSpinner> spinner;
    engine::Vector3 armRestAngles{0.0f};
    int shootToken = 0;
    int emptyShotToken = 0;
    RequiredPartner arm{"Revolver", "CylinderArm", "the cylinder does not move"};
    RequiredPartner gun{"Revolver", "RaycastWeapon", "it does not work"};
};

}  // namespace Torvik
