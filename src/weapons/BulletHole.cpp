/*
 * Sizes and turns a hit effect at its start and sets its removal. TryAttachTo decides separately
 * how long the decal lives, because a decal moved under the struck object is no longer removed
 * along with this one.
 */
#include "weapons/BulletHole.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace Torvik {

namespace {
// A decal that cannot follow a moving, unevenly scaled object goes at once.
constexpr float kUnfollowableDecalSeconds = 0.1f;
}  // namespace

void BulletHole::Start() {
    // One factor for all three axes, so the effect keeps its proportions.
    transform().SetLocalScale(transform().localScale() * engine::Random::Range(0.75f, 1.5f));
    if (engine::Transform* d = BulletHoleDecal.get(); d && RandomYRotation) {
        engine::Vector3 angles = d->localEulerAngles();
        // The random angle goes to local z, the decal's roll; x and y stay as they were.
        d->SetLocalEulerAngles(engine::Vector3(angles.x, angles.y, engine::Random::Range(0.0f, 90.0f)));
    }
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->pitch = engine::Time::timeScale();
    Invoke("DestroySelf", DestroyTime, [this] {
        transform().SetParent(nullptr);
        engine::Destroy(&gameObject());
    });
}

void BulletHole::OnCopied(engine::CopyMap& map) {
    map.Remap(BulletHoleDecal);
}

void BulletHole::TryAttachTo(engine::Collider* collider) {
    if (!collider) return;
    engine::Transform* d = BulletHoleDecal.get();
    if (!decal.Check(d != nullptr, *this)) return;
    engine::Transform& struck = collider->transform();
    engine::Vector3 scale = struck.localScale();
    // Compares the struck object's own local scale exactly: (2, 2, 2) lets the decal follow, (1,
    // 2, 1) does not, since uneven scale would distort a rotated child.
    if (scale.x == scale.y && scale.y == scale.z) {
        d->SetParent(&struck, true);
        engine::Destroy(&d->gameObject(), DestroyTime);
    } else if (collider->gameObject().isStatic) {
        engine::Destroy(&d->gameObject(), DestroyTime);
    } else {
        engine::Destroy(&d->gameObject(), kUnfollowableDecalSeconds);
    }
}

}  // namespace Torvik
