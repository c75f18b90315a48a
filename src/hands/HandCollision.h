#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace Torvik {

class Grabber;
class HandController;

// Switches a non-physical hand's colliders on only in some poses (pointing, a fist, while
// holding), so the hand can press or punch without knocking things over by accident.
class HandCollision : public engine::Behaviour {
public:
    engine::Ref<HandController> HandControl;
    engine::Ref<Grabber> HandGrabber;
    bool EnableHandCollision = true;
    bool EnableCollisionOnPoint = true;
    bool EnableCollisionOnFist = true;
    bool EnableCollisionOnAllPoses = false;
    bool EnableCollisionDuringGrab = false;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    float PointAmount() const { return pointAmount; }
    float GripAmount() const { return gripAmount; }
    bool MakingFist() const { return makingFist; }

private:
    bool CollidersWanted(bool holding, bool pointing) const;

    float pointAmount = 0.0f;
    float gripAmount = 0.0f;
    bool makingFist = false;
    std::vector<engine::Ref<engine::Collider>> colliders;
};

}  // namespace Torvik
