/*
 * Turns a collider's entry into a call on the demonstration's manager, chosen by the zone's type
 * and the collider's tag. Next and back zones answer to the hand tag alone, and the detector to
 * the exit and fight tags; other colliders are ignored without a log line.
 */
#include "session/DemoTriggerZone.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "session/SceneDemoManager.h"

namespace game {

void DemoTriggerZone::OnTriggerEnter(engine::Collider& other) {
    // The manager is looked up anew on every entry, so the zone holds no reference to it that
    // could go stale.
    SceneDemoManager* manager = SceneDemoManager::Instance.get().get();
    if (!manager) return;
    switch (zoneType) {
        case DemoZoneType::NextAudio:
            if (!other.CompareTag(handTag)) return;
            engine::Debug::Log("[TRIGGER] Hand detected in NEXT zone: " + gameObject().name());
            manager->GoNext();
            return;
        case DemoZoneType::PreviousAudio:
            if (!other.CompareTag(handTag)) return;
            engine::Debug::Log("[TRIGGER] Hand detected in BACK zone: " + gameObject().name());
            manager->GoBack();
            return;
        case DemoZoneType::TagDetector:
            // Exit is tested first, so it wins if both tags are set to the same text.
            if (other.CompareTag(exitTag)) {
                engine::Debug::Log("[TRIGGER] Object with tag '" + exitTag + "' detected. Exiting...");
                manager->ExitApplication();
            } else if (other.CompareTag(fightTag)) {
                engine::Debug::Log("[TRIGGER] Object with tag '" + fightTag + "' detected. Loading Fight...");
                manager->LoadFightScene();
            }
            return;
    }
}

}  // namespace game
