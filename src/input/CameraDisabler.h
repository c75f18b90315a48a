#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace Torvik {

// Switches a camera off while nobody could see what it shows: its screen renderer is not seen,
// or the main camera is too far away.
class CameraDisabler : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> TargetCamera;
    bool MeshRenderCheck = false;
    engine::Ref<engine::MeshRenderer> RenderCheck;
    bool DistanceCheck = true;
    float MaxDistance = 20.0f;

    void Awake() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool WithinReachOfMainCamera();

    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Torvik
