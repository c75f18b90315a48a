#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Collision.h"
#include "player/PlayerParts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

class MovingPlatform;

// Carries the player along with the platform stood on: measures the body's distance to the ground
// each physics step and, each frame the body stands on a MovingPlatform, moves it by the platform's
// displacement or parents it to the platform. It sits on the object of the body it parents (the
// character controller's).
class PlayerMovingPlatformSupport : public engine::Behaviour {
public:
    int GroundedLayers = 0;
    engine::RaycastHit groundHit;
    // The last measured distance from the bottom of the body to the ground; 9999 when none is found.
    float DistanceFromGround = 0.0f;
    engine::Ref<MovingPlatform> CurrentPlatform;

    static constexpr float kNoGroundDistance = 9999.0f;
    static constexpr float kStandingDistance = 0.01f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    void UpdateDistanceFromGround();
    bool parentedToPlatform() const { return parented; }

private:
    void ParentTo(engine::Transform& platform);
    void ReturnToStartParent();
    void WatchHost(engine::GameObject* host);
    engine::Transform& BodyTransform();

    // Smooth locomotion and the character controller, found among the children.
    PlayerParts body;
    engine::Ref<engine::Transform> parentAtStart;
    bool wasOnPlatform = false;
    bool parented = false;
    engine::Ref<engine::GameObject> lastGroundObject;
    // The object the body is parented to, watched so that its destruction does not take the rig.
    engine::Ref<engine::GameObject> host;
    engine::Event<>::Token hostToken = 0;
};

}  // namespace Torvik
