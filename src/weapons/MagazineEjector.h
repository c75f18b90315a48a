#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace Torvik {

class MagazineSlide;

// A trigger volume at a well: another magazine touching it drops the one in the well straight out.
class MagazineEjector : public engine::Behaviour {
public:
    engine::Ref<MagazineSlide> magazineSlide;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
