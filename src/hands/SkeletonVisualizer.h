#pragma once
#include "engine/Component.h"
#include "engine/render/Color.h"

namespace engine {
class Transform;
}

namespace Torvik {

// Marks the joints of a hand skeleton for the authoring tools; nothing of it is drawn at run time.
class SkeletonVisualizer : public engine::Behaviour {
public:
    bool ShowGizmos = true;
    float JointRadius = 0.00875f;
    float BoneThickness = 3.0f;
    engine::Color GizmoColor{255.0f, 255.0f, 255.0f, 0.5f};
    bool ShowTransformNames = false;
    bool isQuiting = false;

    // A joint with no children that is neither the skeleton's root nor a direct child of it.
    virtual bool IsTipOfBone(const engine::Transform& fingerJoint) const;
    void ResetEditorHandles();

    void OnApplicationQuit() override;
};

}  // namespace Torvik
