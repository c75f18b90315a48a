#pragma once
#include <memory>

#include "controls/ZeroRangeGuard.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"
#include "grab/GrabbableEvents.h"

namespace engine {
class AudioClip;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace Torvik {

// On a grabbable that turns on a hinge (a dial, a valve): reports its angle about the local y axis,
// optionally in steps of SnapDegrees with a click, a haptic tick and a turned indicator, and writes
// the angle to a label. Let go, it stops where it is.
class HingeHelper : public GrabbableEvents {
public:
    bool SnapToDegrees = false;
    float SnapDegrees = 5.0f;
    // Turned about its local y axis to the stepped angle.
    engine::Ref<engine::Transform> SnapGraphics;
    std::shared_ptr<engine::AudioClip> SnapSound;
    float RandomizePitch = 0.001f;
    // Amplitude of the tick at each step while held; 0 disables it.
    float SnapHaptics = 0.5f;
    engine::Ref<engine::Text> LabelToUpdate;
    FloatEvent onHingeChange;
    FloatEvent onHingeSnapChange;

    void Start() override;
    void Update() override;
    void OnRelease() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void OnHingeChange(float angle);
    virtual void OnSnapChange(float angle);

private:
    float SnappedAngle(float angle);

    engine::Ref<engine::Rigidbody> hingeBody;
    float lastHingeAngle = 0.0f;
    float lastSnapAngle = 0.0f;
    ZeroRangeGuard stepGuard;
};

}  // namespace Torvik
