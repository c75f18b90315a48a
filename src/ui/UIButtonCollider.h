#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class BoxCollider;
class Button;
class Collider;
}  // namespace engine

namespace Torvik {

// On a trigger collider below a UI button (its parent is the key graphic): a fingertip collider
// marked with UITrigger clicks the button when it enters, clicks again while held in (after 0.5 s,
// then every 0.1 s), and the key moves in and out.
class UIButtonCollider : public engine::Behaviour {
public:
    bool CanBeHeldDown = true;
    float InitialHoldDownDelay = 0.5f;
    float HoldDownDelay = 0.1f;
    bool AnimateKey = true;
    // Local z of the key graphic when pressed in (metres).
    float PressedInZValue = 0.01f;
    float PressInSpeed = 15.0f;

    // Fingertips inside now (one finger counts once however many of its colliders are in).
    int pressersInside() const { return static_cast<int>(pressers.size()); }
    int clickCount() const { return clicks; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    // The engine raises no exit for a collider destroyed, switched off or deactivated inside.
    void ForgetGonePressers();
    void MoveKey(float keyZ, float colliderZ);
    bool HoldDelayPassed(double now) const;

    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Collider>> pressers;
    bool readyToClick = true;
    int clicks = 0;
    double lastClickTime = 0.0;
    engine::Ref<engine::BoxCollider> boxCollider;
    float restingColliderZ = 0.0f;
};

}  // namespace Torvik
