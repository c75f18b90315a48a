#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace Torvik {

class HandModelSelector;

// A volume that shows a given hand model when a hand (an object with a grabber) enters it.
class HandModelSwitcher : public engine::Behaviour {
public:
    int HandModelId = 1;
    engine::Ref<HandModelSelector> hms;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
