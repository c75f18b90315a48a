#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

enum class TimerHand { Left, Right };

// Practice: holding trigger and grip (or a key) on one hand for the required time is a success,
// releasing earlier a failure; each spawns its effect.
class VRActionTimer : public engine::Behaviour {
public:
    TimerHand handSelection = TimerHand::Right;
    engine::Ref<engine::GameObject> failPrefab;
    engine::Ref<engine::GameObject> successPrefab;
    float requiredHoldTime = 5.0f;

    float holdTime() const { return held; }
    bool isCharging() const { return charging; }

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float pressThreshold = 0.1f;

    bool HoldInputActive() const;
    const char* HandName() const;
    void Charge();
    void Release();

    float held = 0.0f;
    bool charging = false;
};

}  // namespace game
