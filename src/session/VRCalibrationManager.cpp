/*
 * Fits an avatar to the player by comparing the headset's height with a marker at the avatar's
 * eyes. Update calls the calibration on each frame in which the button reads as pressed, so
 * holding it keeps refitting and saving. A run measures and checks first, and only then scales,
 * places, rebuilds the rig and stores, so a rejected measurement leaves an earlier stored factor
 * as it was.
 */
#include "session/VRCalibrationManager.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/RigBuilder.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevices.h"
#include "session/AvatarPlacement.h"

namespace game {
namespace {
constexpr float kMinEyeHeight = 0.1f;
constexpr float kPulseAmplitude = 0.5f;
constexpr float kPulseSeconds = 0.1f;
}  // namespace

void VRCalibrationManager::Update() {
    const engine::InputDevice left =
        engine::World::Current().Service<engine::XRDevices>().GetDeviceAtXRNode(engine::XRNode::LeftHand);
    bool pressed = false;
    if (left.TryGetFeatureValue(engine::CommonUsages::secondaryButton, pressed) && pressed)
        CalibrateAndSave();
}

void VRCalibrationManager::CalibrateAndSave() {
    engine::Transform* head = headset.get();
    engine::GameObject* avatar = avatarRoot.get();
    engine::Transform* eye = avatarEyeLevel.get();
    if (!head || !avatar || !eye) return;
    engine::Transform& root = avatar->transform();
    // Drops the factor of the previous run, so that repeated runs while the button is held do not
    // build on each other.
    root.SetLocalScale(engine::Vector3(1.0f));
    const float headHeight = head->position().y;
    const float eyeHeight = eye->localPosition().y;
    // The negated test also turns away NaN, and it keeps the division below from a zero or tiny
    // divisor.
    if (!(eyeHeight > kMinEyeHeight)) return;
    // A head at or below the floor (or lost) would store a factor that hides or breaks the avatar in
    // every later scene.
    const float factor = headHeight / eyeHeight;
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    // A head at 1.6 over a marker at 1.28 gives 1.25, which enlarges the avatar by a quarter.
    root.SetLocalScale(engine::Vector3(factor));
    PlaceUnderHeadset(root, *head);
    // Comes after scaling and placement, so the rig is built on the final pose.
    if (auto* rig = avatar->GetComponent<engine::RigBuilder>()) rig->Build();
    engine::PlayerPrefs::SetFloat("VR_ScaleFactor", factor);
    engine::PlayerPrefs::Save();
    if (engine::Text* status = statusText.get())
        status->text = "Calibrated: " + engine::FormatFixed(factor, 2);
    PulseBothHands(kPulseAmplitude, kPulseSeconds);
}

void VRCalibrationManager::OnCopied(engine::CopyMap& map) {
    map.Remap(headset);
    map.Remap(avatarRoot);
    map.Remap(avatarEyeLevel);
    map.Remap(statusText);
}

}  // namespace game
