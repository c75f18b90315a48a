#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

// Sets the rigid body's centre of mass once, when the object starts: from a marker object's local
// position when one is set, else from CenterOfMass (vehicles and tools that must not tip over).
class CustomCenterOfMass : public engine::Behaviour {
public:
    // In the body's local frame; used when there is no marker.
    engine::Vector3 CenterOfMass{0.0f};
    engine::Ref<engine::Transform> CenterOfMassTransform;
    // Kept for the scene's authoring tools: nothing draws at run time.
    bool ShowGizmo = true;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual engine::Vector3 GetCenterOfMass();
    // Sets the body's centre of mass (local frame) when there is a body.
    virtual void SetCenterOfMass(engine::Vector3 center);

private:
    engine::Ref<engine::Rigidbody> massBody;
};

}  // namespace Torvik
