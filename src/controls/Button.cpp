/*
 * Moves a button cap between two local heights and turns its position into click events. The
 * trigger callbacks record which hands and fingers are inside, and Update() drops the lost ones,
 * moves the cap or leaves it to the spring, clamps it to its range and then fires at either end.
 * The clickingDown flag carries the last click from frame to frame, so down and up events
 * alternate.
 */
#include "controls/Button.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "grab/Grabber.h"
#include "ui/UITrigger.h"

namespace Torvik {

using engine::Vector3;

void Button::Start() {
    buttonSpring = GetComponent<engine::SpringJoint>();
    buttonBody = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = buttonBody.get(); body && !AllowPhysicsForces) body->SetIsKinematic(true);
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition(Vector3(p.x, MaxLocalY, p.z));
    buttonAudio = GetComponent<engine::AudioSource>();
}

void Button::OnCopied(engine::CopyMap&) {
    grabbersInButton.clear();
    uiTriggersInButton.clear();
    pressers.clear();
    clickingDown = false;
}

void Button::OnTriggerEnter(engine::Collider& other) {
    Presser presser{&other, other.GetComponent<Grabber>(), other.GetComponent<UITrigger>()};
    if (!presser.grabber && !presser.finger) return;
    // Several colliders may lead to the same hand, so it is listed once here, while pressers gets
    // an entry per entering collider.
    if (Grabber* g = presser.grabber.get();
        g && std::find(grabbersInButton.begin(), grabbersInButton.end(), g) == grabbersInButton.end())
        grabbersInButton.emplace_back(g);
    if (UITrigger* f = presser.finger.get();
        f && std::find(uiTriggersInButton.begin(), uiTriggersInButton.end(), f) == uiTriggersInButton.end())
        uiTriggersInButton.emplace_back(f);
    pressers.push_back(std::move(presser));
}

void Button::OnTriggerExit(engine::Collider& other) {
    Presser leaving{&other, other.GetComponent<Grabber>(), other.GetComponent<UITrigger>()};
    Forget(leaving);
    std::erase_if(pressers, [&](const Presser& p) { return p.collider == &other; });
}

void Button::Forget(const Presser& presser) {
    if (Grabber* g = presser.grabber.get()) std::erase(grabbersInButton, engine::Ref<Grabber>(g));
    if (UITrigger* f = presser.finger.get()) std::erase(uiTriggersInButton, engine::Ref<UITrigger>(f));
}

// The engine raises no exit for a collider destroyed, switched off or deactivated inside the
// volume: such a presser is forgotten here, so the cap comes back up.
void Button::ForgetLostPressers() {
    std::erase_if(pressers, [&](const Presser& p) {
        engine::Collider* c = p.collider.get();
        if (c && c->isActiveAndEnabled()) return false;
        Forget(p);
        return true;
    });
    // Covers a hand or finger component that was destroyed while its collider lives on.
    std::erase_if(grabbersInButton, [](const engine::Ref<Grabber>& g) { return !g; });
    std::erase_if(uiTriggersInButton, [](const engine::Ref<UITrigger>& f) { return !f; });
}

// A finger presses whatever else is going on, while a hand counts only when it holds nothing.
bool Button::IsPressed() const {
    if (!uiTriggersInButton.empty()) return true;
    return std::any_of(grabbersInButton.begin(), grabbersInButton.end(),
                       [](const engine::Ref<Grabber>& g) { return g && !g->HoldingItem(); });
}

void Button::SetSpring(float spring) {
    if (engine::SpringJoint* joint = buttonSpring.get()) joint->spring = spring;
}

void Button::Update() {
    ForgetLostPressers();
    // Recomputed each frame because x and z are taken from where the cap is now; only y is fixed.
    buttonDownPosition = GetButtonDownPosition();
    buttonUpPosition = GetButtonUpPosition();
    bool pressing = IsPressed();

    engine::Transform& t = transform();
    if (pressing || !AllowPhysicsForces) {
        // At 60 frames per second the step is 15 / 60 = 0.25, a quarter of the remaining way. A
        // 0.1 second frame would give 1.5, and the clamp to 1 keeps the cap from overshooting.
        float step = engine::Clamp(buttonSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        t.SetLocalPosition(
            engine::Lerp(t.localPosition(), pressing ? buttonDownPosition : buttonUpPosition, step));
        // With the spring left on, the joint would pull against the direct movement.
        SetSpring(0.0f);
    } else {
        SetSpring(springForce);
    }

    float y = t.localPosition().y;
    if (y < MinLocalY)
        t.SetLocalPosition(buttonDownPosition);
    else if (y > MaxLocalY)
        t.SetLocalPosition(buttonUpPosition);

    // Read again because the clamp above may have moved the cap.
    y = t.localPosition().y;
    // Each step covers only part of the remaining way, so the cap may never land exactly on the
    // end; hence the tolerance. With the defaults it clicks down at about 0.26 and up at about
    // 0.54, and wavering in between fires nothing.
    if (y - MinLocalY <= ClickTolerance && !clickingDown) {
        clickingDown = true;
        OnButtonDown();
    }
    if (MaxLocalY - y <= ClickTolerance && clickingDown) {
        clickingDown = false;
        OnButtonUp();
    }
}

Vector3 Button::GetButtonDownPosition() {
    Vector3 p = transform().localPosition();
    return Vector3(p.x, MinLocalY, p.z);
}

Vector3 Button::GetButtonUpPosition() {
    Vector3 p = transform().localPosition();
    return Vector3(p.x, MaxLocalY, p.z);
}

void Button::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* audio = buttonAudio.get();
    if (!audio || !clip) return;
    audio->clip = clip;
    audio->Play();
}

void Button::OnButtonDown() {
    Play(ButtonClick);
    onButtonDown.Invoke();
}

void Button::OnButtonUp() {
    Play(ButtonClickUp);
    onButtonUp.Invoke();
}

}  // namespace Torvik
