#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
class SpringJoint;
}  // namespace engine

namespace Torvik {

class Grabber;
class UITrigger;

// A push button whose cap moves along its local y axis between MaxLocalY (up) and MinLocalY (down).
// An empty hand or a UI finger in the cap's trigger volume pushes it down; otherwise its spring
// joint (or, without physics, a direct movement) brings it back up. Reaching the bottom clicks it
// down, coming back to the top clicks it up.
class Button : public engine::Behaviour {
public:
    float MinLocalY = 0.25f;
    float MaxLocalY = 0.55f;
    // How close to the bottom (top) the cap must come to click down (up).
    float ClickTolerance = 0.01f;
    // Let the spring joint and physics move the cap; otherwise the body is kinematic and the cap is
    // moved directly.
    bool AllowPhysicsForces = true;
    std::shared_ptr<engine::AudioClip> ButtonClick;
    std::shared_ptr<engine::AudioClip> ButtonClickUp;
    PlainEvent onButtonDown;
    PlainEvent onButtonUp;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual engine::Vector3 GetButtonDownPosition();
    virtual void OnButtonUp();
    virtual engine::Vector3 GetButtonUpPosition();
    virtual void OnButtonDown();

private:
    // A collider inside the volume that brought a hand or a finger in.
    struct Presser {
        engine::Ref<engine::Collider> collider;
        engine::Ref<Grabber> grabber;
        engine::Ref<UITrigger> finger;
    };

    void ForgetLostPressers();
    void Forget(const Presser& presser);
    bool IsPressed() const;
    void SetSpring(float spring);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    std::vector<engine::Ref<Grabber>> grabbersInButton;
    std::vector<engine::Ref<UITrigger>> uiTriggersInButton;
    std::vector<Presser> pressers;
    engine::Ref<engine::SpringJoint> buttonSpring;
    engine::Ref<engine::Rigidbody> buttonBody;
    engine::Ref<engine::AudioSource> buttonAudio;
    bool clickingDown = false;
    float buttonSpeed = 15.0f;
    float springForce = 1500.0f;
    engine::Vector3 buttonDownPosition{0.0f};
    engine::Vector3 buttonUpPosition{0.0f};
};

}  // namespace Torvik
