#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabber;

// Swaps a character's limb for a grabbable copy put into the grabbing hand, and back.
class DetachableLimb : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> ShrinkBone;
    engine::Ref<engine::GameObject> ReplaceGrabbableWith;
    engine::Ref<engine::GameObject> EnableOnDetach;

    void OnCopied(engine::CopyMap& map) override;

    void DoDismemberment(Grabber* grabber);
    void ReverseDismemberment();

private:
    RequiredPartner limbGrabbable{"DetachableLimb", "Grabbable on ReplaceGrabbableWith", "the limb stays on"};
};

}  // namespace Torvik
