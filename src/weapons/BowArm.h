#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Torvik {

class Bow;

// Bends one limb of a bow model with the bow's draw.
class BowArm : public engine::Behaviour {
public:
    engine::Ref<Bow> BowItem;
    // Draw (percent) at and above which the limb bends.
    float BowPercentStart = 50.0f;
    float RotateDegrees = 10.0f;
    // Turning rate, degrees per second.
    float Speed = 50.0f;
    bool RotateX = true;
    // Wins over RotateX when both are set.
    bool RotateZ = false;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Quaternion initialRotation{1, 0, 0, 0};
    engine::Quaternion drawnRotation{1, 0, 0, 0};
};

}  // namespace Torvik
