/*
 * Restores a saved avatar scale as its object wakes. A missing or unusable factor loads the
 * calibration scene and returns before the object is touched; otherwise the scale, the placement
 * under the headset, the hand pulse and the log message follow in that order.
 */
#include "session/VRAutoApplyScale.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "session/AvatarPlacement.h"

namespace game {
namespace {
constexpr const char* kScaleKey = "VR_ScaleFactor";
constexpr float kPulseAmplitude = 0.3f;
constexpr float kPulseSeconds = 0.1f;
}  // namespace

void VRAutoApplyScale::Awake() {
    ApplySavedSettings();
}

void VRAutoApplyScale::ApplySavedSettings() {
    if (!engine::PlayerPrefs::HasKey(kScaleKey)) {
        engine::SceneManager::LoadScene(calibrationSceneName);
        return;
    }
    // A scale of 0 or NaN would hide or break the avatar in every scene after this one.
    const float factor = engine::PlayerPrefs::GetFloat(kScaleKey);
    // Written as a negated comparison because NaN fails every ordering test and so lands in this
    // branch too; the second test catches infinity.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        engine::Debug::LogWarning("VRAutoApplyScale: the stored scale factor " + engine::FormatFloat(factor) +
                                  " is not a positive number; calibrating again.");
        engine::SceneManager::LoadScene(calibrationSceneName);
        return;
    }
    transform().SetLocalScale(engine::Vector3(factor));
    // Without a headset only the placement is skipped; the scale stays applied.
    if (const engine::Transform* head = headset.get()) PlaceUnderHeadset(transform(), *head);
    PulseBothHands(kPulseAmplitude, kPulseSeconds);
    engine::Debug::Log("VRAutoApplyScale: Settings Applied.");
}

void VRAutoApplyScale::OnCopied(engine::CopyMap& map) {
    map.Remap(headset);
}

}  // namespace game
