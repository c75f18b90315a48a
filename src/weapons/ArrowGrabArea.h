#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace Torvik {

class Bow;

// The trigger volume at a bow's string: tells the bow which hand is there and whether it is
// empty, and nocks an arrow that the hand brings.
class ArrowGrabArea : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Ref<Bow> bow;
};

}  // namespace Torvik
