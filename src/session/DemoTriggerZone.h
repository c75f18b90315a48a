#pragma once
#include <string>

#include "engine/Component.h"
#include "session/DemoZoneType.h"

namespace game {

// A volume of the demonstration scene: a hand in a next or back zone steps the tutorial; an object
// with the exit or fight tag in the detector leaves it. Nothing happens without a SceneDemoManager.
class DemoTriggerZone : public engine::Behaviour {
public:
    DemoZoneType zoneType = DemoZoneType::NextAudio;
    std::string exitTag = "exitdemo";
    std::string fightTag = "demofight";
    std::string handTag = "Hand";

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
