#pragma once
// Snap zones for the grab tests: a trigger volume with its collector and zone, and a recorder of
// the snap-zone callbacks beside the grab ones.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "grab/GrabTestScene.h"
#include "grab/SnapZone.h"

namespace Torvik::grab_test {

// Writes "name:SnapZoneEnter" / "name:SnapZoneExit" into the scene's log.
class SnapLog : public GrabbableEvents {
public:
    std::vector<std::string>* out = nullptr;
    std::string label;
    void OnSnapZoneEnter() override { out->push_back(label + ":SnapZoneEnter"); }
    void OnSnapZoneExit() override { out->push_back(label + ":SnapZoneExit"); }
};

struct ZoneScene : GrabScene {
    // A 0.4 m trigger box with its collector and zone; the zone's callbacks write "zone:snap NAME"
    // and "zone:detach NAME" into the log.
    SnapZone& MakeZone(const std::string& name, const Vector3& position,
                       const std::function<void(engine::GameObject&, SnapZone&)>& configure = {},
                       bool withCollector = true) {
        SnapZone* zone = nullptr;
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject(name);
            go.transform().SetPosition(position);
            auto& volume = go.AddComponent<engine::BoxCollider>();
            volume.SetIsTrigger(true);
            volume.SetSize(Vector3(0.4f));
            if (withCollector) go.AddComponent<GrabbablesInTrigger>();
            zone = &go.AddComponent<SnapZone>();
            zone->OnSnapEvent.AddListener([this, name](Grabbable* g) {
                log.push_back(name + ":snap " + (g ? g->gameObject().name() : "none"));
            });
            zone->OnDetachEvent.AddListener([this, name](Grabbable* g) {
                log.push_back(name + ":detach " + (g ? g->gameObject().name() : "none"));
            });
            if (configure) configure(go, *zone);
        });
        return *zone;
    }

    // A box whose snap-zone callbacks are recorded.
    Grabbable& MakeLoggedBox(const std::string& name, const Vector3& position,
                             const std::function<void(engine::GameObject&, Grabbable&)>& configure = {}) {
        return MakeBox(name, position, [&](engine::GameObject& go, Grabbable& g) {
            auto& snaps = go.AddComponent<SnapLog>();
            snaps.out = &log;
            snaps.label = name;
            g.GrabPhysics = GrabPhysics::None;  // held objects stay where they are
            if (configure) configure(go, g);
        });
    }

    // The one-shot sounds playing now, by clip name.
    std::vector<std::string> PlayingSounds() {
        std::vector<std::string> names;
        for (engine::AudioSource* source : world.FindObjectsOfType<engine::AudioSource>())
            if (source->isPlaying() && source->clip) names.push_back(source->clip->name());
        return names;
    }

    // Lets the hand go and runs the frame in which it opens.
    void LetGo(Grabber& hand) { Open(hand.HandSide); }
};

}  // namespace Torvik::grab_test
