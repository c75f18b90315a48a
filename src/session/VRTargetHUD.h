/*
 * Holds the panel's settings and the small state that RegisterHit writes and Update consumes.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A panel that floats in front of the head and shows the name and health of the enemy last hit.
class VRTargetHUD : public engine::Behaviour {
public:
    static engine::StaticValue<engine::Ref<VRTargetHUD>> Instance;

    engine::Ref<engine::GameObject> uiContainer;
    engine::Ref<engine::Text> enemyNameText;
    engine::Ref<engine::Image> healthBarFill;
    // Seconds the panel stays up after a hit; each further hit on a living enemy starts them
    // again.
    float displayDuration = 5.0f;
    float distanceFromFace = 2.5f;
    // Follow rate per second; multiplied by the frame time it gives the share of the distance
    // covered.
    float smoothSpeed = 5.0f;
    // Filled from the main camera in Start when left empty.
    engine::Ref<engine::Transform> headsetCamera;

    void RegisterHit(const std::string& enemyName, float currentHealth, float maxHealth);

    bool isShowing() const { return showing; }
    float displayTimer() const { return timer; }
    float targetFill() const { return fillTarget; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void SetContainerActive(bool active);
    void CountDown(float deltaTime);
    void FollowHead(float deltaTime);
    void EaseBar(float deltaTime);

    // Seconds left to show; meaningful only while showing is true.
    float timer = 0.0f;
    bool showing = false;
    // The fill the bar eases toward, from 0 to 1.
    float fillTarget = 0.0f;
};

}  // namespace game
