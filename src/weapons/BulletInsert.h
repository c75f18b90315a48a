#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Magazine;
class RaycastWeapon;

// A trigger volume that takes loose bullets (grabbables named for them) into a weapon's store or
// a magazine.
class BulletInsert : public engine::Behaviour {
public:
    engine::Ref<RaycastWeapon> Weapon;
    engine::Ref<Magazine> magazine;
    std::string AcceptBulletName = "Bullet";
    std::shared_ptr<engine::AudioClip> InsertSound;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool InsertIntoWeapon(Grabbable& bullet);
    bool InsertIntoMagazine(Grabbable& bullet);
    void UseUp(Grabbable& bullet);
};

}  // namespace Torvik
