#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Torvik {

class ScreenFader;

// On the head collider: darkens the view while the head is pushed into geometry, more the further
// the collider is held back from the point it follows.
class HeadCollisionFade : public engine::Behaviour {
public:
    float FadeDistance = 0.1f;  // overwritten every frame with the measured distance
    float FadeOutDistance = 0.045f;
    float MinFade = 0.5f;
    float MaxFade = 0.95f;
    float FadeSpeed = 1.0f;
    bool CheckOnlyIfHMDActive = false;
    bool IgnoreHeldGrabbables = true;
    engine::Ref<engine::Transform> DistanceTransform;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    int cols() const { return colliderCount; }
    float currentFade() const { return fade; }
    ScreenFader* screenFader() const { return fader.get(); }

private:
    bool Counts(const engine::Collision& collision) const;
    float MeasureDistance(bool& colliding) const;

    engine::Ref<ScreenFader> fader;
    int colliderCount = 0;
    float fade = 0.0f;
    float lastAppliedFade = 0.0f;
    std::vector<engine::Ref<engine::Collider>> collisions;
};

}  // namespace Torvik
