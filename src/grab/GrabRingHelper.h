#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Grabber;

// The grab ring drawn with a mesh: shown over a grabbable within reach, facing the head camera,
// larger and in the selected colour while a hand can grab it.
class GrabRingHelper : public engine::Behaviour {
public:
    // None: the Grabbable on the parent object.
    engine::Ref<Grabbable> grabbable;
    engine::Color RingColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color RingSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color RingSecondarySelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector3 ringScaleInRange{1.0f, 1.0f, 1.0f};
    engine::Vector3 ringScaleGrabbable{1.1f, 1.1f, 1.1f};
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void AssignCamera();
    virtual void AssignGrabbers();

private:
    void ShowRing(Grabbable& target, engine::MeshRenderer* renderer);
    void SetShown(engine::MeshRenderer* renderer, bool shown);

    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    engine::Ref<Grabber> closestGrabber;
    bool handsFull = false;
    engine::Ref<engine::Transform> mainCamera;
};

}  // namespace Torvik
