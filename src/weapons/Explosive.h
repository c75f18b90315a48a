#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace Torvik {

class Damageable;

// A blast around its object: every Damageable in reach takes the damage at once (other
// explosives a moment later, so they go off in a chain), and one physics step later every body in
// reach is thrown outwards and upwards. Nothing here sets it off; the scene binds DoExplosion,
// usually to the death of a Damageable on the same object.
//
// An explosive bound to its own death is destroyed at the end of that frame, which would stop its
// routines before the push and the chained damage. So the blast runs on an object of its own, left
// where the explosive was, which removes itself once everything it started is over.
class Explosive : public engine::Behaviour {
public:
    float ExplosionRadius = 5.0f;
    // 0 or less deals no damage.
    float ExplosionDamage = 0.0f;
    float ExplosionForce = 500.0f;
    float ExplosiveUpwardsModifier = 3.0f;
    // An authoring aid (the radius drawn in the scene editor); nothing at run time.
    bool ShowExplosionRadius = false;

    void DoExplosion();

    void OnCopied(engine::CopyMap& map) override;

private:
    void RunBlastFor(const Explosive& source);
    engine::Routine ExplosionRoutine();
    engine::Routine DelayedDamageRoutine(engine::Ref<Damageable> damageable, float delayTime);
    void DamageInRange();
    void PushInRange();
    void RemoveBlastWhenDone();

    // Set on the blast's own copy of the settings.
    bool isBlast = false;
    engine::Ref<engine::GameObject> sourceObject;
    bool pushed = false;
    int pendingDamage = 0;
};

}  // namespace Torvik
