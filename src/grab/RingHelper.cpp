/*
 * Runs the ring's display each frame. Update applies the rules in RingVisibility, then ShowRing
 * raises currentAlpha or FadeOut lowers it, and the result is written to the text. A forced hide
 * switches the canvas off at once and leaves currentAlpha as it was, so the ring comes back at
 * that opacity. Start has to find the text first, since Update does nothing without it.
 */
#include "grab/RingHelper.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/RingVisibility.h"

namespace Torvik {

void RingHelper::Start() {
    AssignCamera();
    if (!grabbable)
        if (engine::Transform* parent = transform().parent()) grabbable = parent->GetComponent<Grabbable>();
    canvas = GetComponent<engine::Canvas>();
    canvasScaler = GetComponent<engine::CanvasScaler>();
    text = GetComponent<engine::Text>();
    if (!text) {
        engine::Debug::LogWarning("No Text Component Found on RingHelper");
        return;
    }
    // The text's own alpha becomes the ceiling of the fade: a text set to 0.8 fades in to 0.8, not
    // to 1.
    initialAlpha = currentAlpha = text->color.a;
    AssignGrabbers();
}

void RingHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(grabbable);
    map.Remap(canvas);
    map.Remap(text);
    map.Remap(canvasScaler);
    closestGrabber.reset();
}

void RingHelper::AssignCamera() {
    RingVisibility::FindCamera(mainCamera);
}

void RingHelper::AssignGrabbers() {
    RingVisibility::FindGrabbers(leftGrabber, rightGrabber);
}

void RingHelper::HideCanvas() {
    if (engine::Canvas* c = canvas.get()) c->SetEnabled(false);
}

void RingHelper::Update() {
    // Asked again each frame so that a camera that appears after Start is still picked up.
    AssignCamera();
    Grabbable* target = grabbable.get();
    engine::Transform* camera = mainCamera.get();
    if (!text || !camera || !target) return;

    handsFull = RingVisibility::HandsFull(leftGrabber.get(), rightGrabber.get(), *target);
    if (RingVisibility::MustHide(*target, handsFull)) {
        HideCanvas();
        return;
    }
    // Full hands or distance lead to a fade, unlike the immediate cut above.
    const bool visible = !handsFull && RingVisibility::WithinReach(transform().position(), *camera, *target);
    if (visible) {
        if (engine::Canvas* c = canvas.get()) c->SetEnabled(true);
        transform().LookAt(*camera);
        text->text = "o";
        ShowRing(*target);
    } else if (FadeOut()) {
        // The text keeps its last positive alpha here, which doesn't show because FadeOut has
        // switched the canvas off.
        return;
    }
    // Must follow ShowRing, which assigns a whole colour and so overwrites the alpha.
    text->color.a = currentAlpha;
}

void RingHelper::ShowRing(Grabbable& target) {
    closestGrabber = RingVisibility::SelectingHand(target);
    const Grabber* hand = closestGrabber.get();
    if (engine::CanvasScaler* scaler = canvasScaler.get())
        scaler->dynamicPixelsPerUnit = hand ? ringSizeGrabbable : ringSizeInRange;
    text->color = hand ? RingVisibility::SelectedColor(*hand, RingSelectedColor, RingSecondarySelectedColor)
                       : RingColor;
    // At the default speed a 0.02 s frame adds 0.1, so a fade from 0 to 1 takes about ten frames.
    currentAlpha = std::min(currentAlpha + engine::Time::deltaTime() * RingFadeSpeed, initialAlpha);
}

// True once the ring has faded out completely (the canvas is then off).
bool RingHelper::FadeOut() {
    currentAlpha -= engine::Time::deltaTime() * RingFadeSpeed;
    if (currentAlpha > 0.0f) return false;
    // Stops the value going below zero, so the next fade-in starts from 0 without a delay.
    currentAlpha = 0.0f;
    HideCanvas();
    return true;
}

}  // namespace Torvik
