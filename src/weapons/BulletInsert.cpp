/*
 * Turns a loose bullet that enters the trigger volume into one round. OnTriggerEnter offers it to
 * the weapon first and to the magazine only if the weapon refuses; whichever accepts destroys the
 * bullet through UseUp, adds the round and plays the insert sound.
 */
#include "weapons/BulletInsert.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"
#include "input/VRUtils.h"
#include "weapons/Bullet.h"
#include "weapons/Magazine.h"
#include "weapons/RaycastWeapon.h"

namespace Torvik {

namespace {
constexpr const char* kAmmoFull = "Weapon ammo is full";
}

void BulletInsert::OnCopied(engine::CopyMap& map) {
    map.Remap(Weapon);
    map.Remap(magazine);
}

void BulletInsert::OnTriggerEnter(engine::Collider& other) {
    Grabbable* bullet = other.gameObject().GetComponent<Grabbable>();
    // A bullet already used up is on its way out; another of its colliders may still report.
    if (!bullet || bullet->gameObject().destroyRequested()) return;
    // The name only has to contain AcceptBulletName, so "Bullet(Clone)" passes for "Bullet".
    if (bullet->gameObject().name().find(AcceptBulletName) == std::string::npos) return;
    // One bullet is one round: the weapon taking it leaves nothing for the magazine.
    if (Weapon && InsertIntoWeapon(*bullet)) return;
    if (magazine) InsertIntoMagazine(*bullet);
}

// Takes the bullet out of the hand and off its parent before destroying it. The pending
// destruction is what OnTriggerEnter checks to avoid counting the same bullet twice.
void BulletInsert::UseUp(Grabbable& bullet) {
    if (bullet.BeingHeld) bullet.DropItem(false, true);
    bullet.transform().SetParent(nullptr);
    engine::Destroy(&bullet.gameObject());
}

bool BulletInsert::InsertIntoWeapon(Grabbable& bullet) {
    RaycastWeapon& weapon = *Weapon;
    // Checked before UseUp, so a refused bullet stays whole and can still go to the magazine.
    if (weapon.ReloadMethod == ReloadType::InternalAmmo &&
        static_cast<float>(weapon.GetBulletCount()) >= weapon.MaxInternalAmmo) {
        engine::Debug::Log(kAmmoFull);
        return false;
    }
    UseUp(bullet);
    if (weapon.ReloadMethod == ReloadType::InternalAmmo) {
        weapon.InternalAmmo += 1.0f;
    } else if (weapon.ReloadMethod == ReloadType::ManualClip) {
        // Here a round is a child object with a Bullet component, which the weapon counts, not a
        // number.
        engine::GameObject& round = engine::World::Current().CreateGameObject("Bullet", &weapon.transform());
        round.AddComponent<Bullet>();
    }
    VRUtils::Instance().PlaySpatialClipAt(InsertSound, transform().position(), 1.0f, 0.5f, 0.0f);
    return true;
}

bool BulletInsert::InsertIntoMagazine(Grabbable& bullet) {
    Magazine& mag = *magazine;
    // A full magazine leaves the bullet untouched, in the hand if it was held.
    if (mag.CurrentBulletCount >= mag.MaxBulletCount) {
        engine::Debug::Log(kAmmoFull);
        return false;
    }
    UseUp(bullet);
    mag.AddBullet();
    VRUtils::Instance().PlaySpatialClipAt(InsertSound, transform().position(), 1.0f, 0.5f, 0.0f);
    return true;
}

}  // namespace Torvik
