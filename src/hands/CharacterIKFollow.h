#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Stands the avatar's root under the headset at the player's height and turns it with the rig.
class CharacterIKFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> FollowTransform;
    engine::Ref<engine::Transform> PlayerTransform;
    float BaseModelHeight = 1.65f;
    engine::Vector3 PositionOffset{0.0f, 0.0f, -0.1f};
    engine::Vector3 LookDownOffset{0.0f, 0.0f, -0.2f};
    float DownLookAngle = 45.0f;
    float MaxLookAngle = 90.0f;
    float YPositionOffset = 0.0f;
    bool UseLerp = true;
    float LerpSpeed = 20.0f;
    float RotationLerpSpeed = 10.0f;
    float ChangeDegrees = 5.0f;
    bool UnparentOnStart = true;

    // The player's height in metres. Setting it once the follower has started rescales the
    // avatar at once, so the height reaches it whichever of the two starts first.
    float PlayerHeight() const { return playerHeight; }
    void SetPlayerHeight(float metres);
    void UpdateBasePlayerHeight(float height);
    void AdjustPlayerScale();

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    float currentLookAngle() const { return lookAngle; }
    bool isTurning() const { return turning; }

private:
    engine::Vector3 HeadOffset() const;
    void FollowPosition();
    void FollowRotation();

    float playerHeight = 1.65f;
    engine::Quaternion settledRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool turning = false;
    float lookAngle = 0.0f;
};

}  // namespace Torvik
