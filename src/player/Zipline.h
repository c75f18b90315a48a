#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Torvik {

// A held trolley that slides between two points: the trigger or the second button runs it towards
// the end, the first button back towards the start; it keeps facing the end and sounds while it
// moves. Only the trolley moves; the scene decides how the player follows it.
class Zipline : public GrabbableEvents {
public:
    engine::Ref<engine::Transform> ZiplineStart;
    engine::Ref<engine::Transform> ZiplineEnd;
    float ZiplineSpeed = 1.0f;
    bool UseLinearMovement = true;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    void OnTrigger(float value) override;
    void OnButton1() override;
    void OnButton2() override;

    void MoveTrolley(const engine::Transform* target, bool forward);

    // How long after a move the trolley still sounds.
    static constexpr float kSoundWindow = 0.1f;

private:
    void UpdateSound();

    float lastMoveTime = -1.0f;
    bool movingForward = true;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Torvik
