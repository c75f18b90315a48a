#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Moves a foot target in discrete steps: once the ground under the body has drifted far enough
// from where the foot was planted, the foot lifts in an arc and lands ahead of that ground point.
// The two feet of a pair alternate, because a foot steps only while the other one is planted.
class IKFootSolver : public engine::Behaviour {
public:
    // Output: the last step went forwards or backwards rather than sideways.
    bool isMovingForward = false;
    int terrainLayer = 0;
    engine::Ref<engine::Transform> body;
    engine::Ref<IKFootSolver> otherFoot;
    float speed = 4.0f;
    float stepDistance = 0.2f;
    float stepLength = 0.2f;
    float sideStepLength = 0.1f;
    float stepHeight = 0.3f;
    engine::Vector3 footOffset{0.0f};
    engine::Vector3 footRotOffset{0.0f};
    float footYPosOffset = 0.1f;
    float rayStartYOffset = 0.0f;
    float rayLength = 1.5f;

    // True while the foot is in the air.
    bool IsMoving() const { return stepProgress < 1.0f; }

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    engine::Vector3 plantedPosition() const { return newPosition; }

private:
    void PlaceFoot();
    void StartStepTowards(const engine::Vector3& groundPoint);
    void AdvanceStep();
    bool OtherFootMoving() const;
    bool HasUsableSpeed();

    float footSpacing = 0.0f;
    engine::Vector3 oldPosition{0.0f};
    engine::Vector3 currentPosition{0.0f};
    engine::Vector3 newPosition{0.0f};
    float stepProgress = 1.0f;
    bool warnedAboutSpeed = false;
};

}  // namespace Torvik
