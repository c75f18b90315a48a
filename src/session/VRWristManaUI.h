#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

namespace game {

class VRSpecialAttackManager;

// A stand-alone mana bar.
class VRWristManaUI : public engine::Behaviour {
public:
    engine::Ref<VRSpecialAttackManager> attackManager;
    engine::Ref<engine::Image> manaBarFill;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace game
