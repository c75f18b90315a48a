#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

// On a hinged door whose closed pose is a local y rotation of 180 degrees: plays an opening and a
// closing sound, settles the door when it comes to rest closed, latches it shut while its handle is
// not turned or while it is locked, and slides the lock bolt with the handle.
class DoorHelper : public engine::Behaviour {
public:
    // Played when the door opens past 10 degrees.
    std::shared_ptr<engine::AudioClip> DoorOpenSound;
    // Played when a door that was open past 30 degrees comes back within 2.
    std::shared_ptr<engine::AudioClip> DoorCloseSound;
    bool RequireHandleTurnToOpen = false;
    // Follows the handle; its local y angle (270 at rest) measures the handle's turn.
    engine::Ref<engine::Transform> HandleFollower;
    float DegreesTurned = 0.0f;  // written every frame
    float DegreesTurnToOpen = 10.0f;
    // The lock bolt, moved along its local x.
    engine::Ref<engine::Transform> DoorLockTransform;
    // Radians per second: a door this slow within 1 degree of closed is stopped.
    float AngularVelocitySnapDoor = 0.2f;
    float angle = 0.0f;            // the opening angle in degrees, written every frame
    float AngularVelocity = 0.2f;  // written every frame
    bool DoorIsLocked = false;
    float lockPos = 0.0f;  // the bolt's local x, written every frame

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void PlaySounds();
    void MoveBolt();
    void UpdateLatch();
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::Rigidbody> doorBody;
    float initialLockX = 0.0f;
    bool handleLocked = false;
    bool playedOpenSound = false;
    bool readyToPlayClose = false;
    float lockRatio = 1.0f;
};

}  // namespace Torvik
