#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class VRSpecialAttackManager;

// The wrist canvases: health, mana, the session timer and the score, turned towards the head.
class VRWristDisplayManager : public engine::Behaviour {
public:
    static engine::StaticValue<engine::Ref<VRWristDisplayManager>> Instance;

    engine::Ref<VRSpecialAttackManager> attackManager;
    engine::Ref<engine::Transform> headsetCamera;
    engine::Ref<engine::Transform> leftWristCanvas;
    engine::Ref<engine::Transform> rightWristCanvas;
    engine::Ref<engine::Image> healthBarFill;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> manaBarFill;
    engine::Ref<engine::Text> timerText;
    float currentHealth = 100.0f;
    float maxHealth = 100.0f;
    // The session timer in seconds, owned here and counted down by the game manager.
    float gameTimer = 300.0f;

    // At least six digits with leading zeros.
    void UpdateScoreDisplay(int score);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void ShowHealth();
    void ShowMana();
    void ShowTimer();
    void FaceHead();
};

}  // namespace game
