#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

class InputBridge;

// Scales a list of objects up or down with the right thumbstick, or the keys H (down) and J (up).
class PlayerScaler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> ScaleObjects;
    float Scale = 1.0f;
    float scaleSpeed = 0.1f;  // kept with the settings; the scaling runs at one unit a second

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    static constexpr float kMinScale = 0.1f;
    static constexpr float kMaxScale = 2.0f;
    // The right thumbstick's y beyond this scales.
    static constexpr float kStickThreshold = 0.5f;

private:
    engine::Ref<InputBridge> input;
};

}  // namespace Torvik
