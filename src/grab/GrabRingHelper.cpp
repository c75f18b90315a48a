/*
 * Decides each frame whether a grab ring is drawn and how it looks. Update fetches the camera
 * again, asks RingVisibility about full hands and reach, and switches the renderer to match. A
 * visible ring is then turned to the camera and passed to ShowRing, which sets its size and
 * colour. Start supplies the grabbable and the hands that these checks use.
 */
#include "grab/GrabRingHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/RingVisibility.h"

namespace Torvik {

void GrabRingHelper::Start() {
    AssignCamera();
    // A grabbable that is already set wins. Otherwise the direct parent alone is asked, not
    // objects further up.
    if (!grabbable)
        if (engine::Transform* parent = transform().parent()) grabbable = parent->GetComponent<Grabbable>();
    AssignGrabbers();
}

void GrabRingHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(grabbable);
    map.Remap(meshRenderer);
    closestGrabber.reset();
}

void GrabRingHelper::AssignCamera() {
    RingVisibility::FindCamera(mainCamera);
}

void GrabRingHelper::AssignGrabbers() {
    RingVisibility::FindGrabbers(leftGrabber, rightGrabber);
}

void GrabRingHelper::SetShown(engine::MeshRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

void GrabRingHelper::Update() {
    AssignCamera();
    Grabbable* target = grabbable.get();
    engine::Transform* camera = mainCamera.get();
    if (!camera || !target) return;
    engine::MeshRenderer* renderer = meshRenderer.get();

    handsFull = RingVisibility::HandsFull(leftGrabber.get(), rightGrabber.get(), *target);
    const bool visible = !RingVisibility::MustHide(*target, handsFull) && !handsFull &&
                         RingVisibility::WithinReach(transform().position(), *camera, *target);
    SetShown(renderer, visible);
    if (!visible) return;
    transform().LookAt(*camera);
    ShowRing(*target, renderer);
}

void GrabRingHelper::ShowRing(Grabbable& target, engine::MeshRenderer* renderer) {
    closestGrabber = RingVisibility::SelectingHand(target);
    const Grabber* hand = closestGrabber.get();
    // A selecting hand switches the default scale from 1.0 to 1.1 and the colour to one of the two
    // selected ones.
    transform().SetLocalScale(hand ? ringScaleGrabbable : ringScaleInRange);
    const engine::Color& color =
        hand ? RingVisibility::SelectedColor(*hand, RingSelectedColor, RingSecondarySelectedColor)
             : RingColor;
    if (renderer)
        if (auto material = renderer->material()) material->SetColor("_Color", color);
}

}  // namespace Torvik
