#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

// Shows the stored legacy height text ("userheight") in its field when it wakes.
class UseSettings : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> inputField;

    void Awake() override;

    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace game
