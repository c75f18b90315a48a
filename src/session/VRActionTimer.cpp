/*
 * Times how long one hand's input is held and judges the hold when it ends. Update polls the
 * input: while it is active, Charge adds up frame time, and the first inactive frame afterwards
 * goes to Release, which compares the total, spawns an effect and resets. The charging flag links
 * the frames, so idle frames do nothing.
 */
#include "session/VRActionTimer.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "input/InputBridge.h"

namespace game {

void VRActionTimer::Update() {
    if (HoldInputActive()) {
        Charge();
    } else if (charging) {
        Release();
    }
}

// The key alone is enough and works without an input bridge. On the controller, trigger and grip
// must both be above 0.1; exactly 0.1 does not count.
bool VRActionTimer::HoldInputActive() const {
    const bool left = handSelection == TimerHand::Left;
    const auto& keys = engine::World::Current().Service<engine::LegacyInput>();
    if (keys.GetKey(left ? engine::KeyCode::T : engine::KeyCode::Y)) return true;
    const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    if (!bridge) return false;
    const float trigger = left ? bridge->LeftTrigger : bridge->RightTrigger;
    const float grip = left ? bridge->LeftGrip : bridge->RightGrip;
    return trigger > pressThreshold && grip > pressThreshold;
}

const char* VRActionTimer::HandName() const {
    return handSelection == TimerHand::Left ? "Left" : "Right";
}

void VRActionTimer::Charge() {
    if (!charging) {
        held = 0.0f;
        charging = true;
        engine::Debug::Log(fmt::format("{0} Hand: Started Charging...", HandName()));
    }
    held += engine::Time::deltaTime();
    // Reaching the required time only ends the progress messages; success is declared on release.
    if (held < requiredHoldTime)
        engine::Debug::Log(fmt::format("{0} Charging: {1}s", HandName(), engine::FormatFixed(held, 1)));
}

void VRActionTimer::Release() {
    // Judged on the unrounded time, with the limit included: exactly 5 seconds passes when 5 are
    // required.
    const bool success = held >= requiredHoldTime;
    const std::string heldText = engine::FormatFixed(held, 1);
    if (success) {
        engine::Debug::Log(fmt::format("{0} SUCCESS: Held for {1}s", HandName(), heldText));
    } else {
        engine::Debug::Log(fmt::format("{0} FAILED: Released at {1}s", HandName(), heldText));
    }
    if (const engine::GameObject* effect = (success ? successPrefab : failPrefab).get())
        engine::World::Current().Instantiate(*effect, transform().position(), engine::Quaternion(1, 0, 0, 0));
    charging = false;
    held = 0.0f;
}

void VRActionTimer::OnCopied(engine::CopyMap& map) {
    map.Remap(failPrefab);
    map.Remap(successPrefab);
}

}  // namespace game
