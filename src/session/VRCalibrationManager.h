#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The calibration scene's fitting of the avatar to the player: while the left controller's secondary
// button is held, the avatar is scaled so that its eye level meets the headset's height, put under
// the player, and the factor is stored as "VR_ScaleFactor" for the scenes after it.
class VRCalibrationManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> headset;
    engine::Ref<engine::GameObject> avatarRoot;
    // A marker at the avatar's eye height; its local height is read.
    engine::Ref<engine::Transform> avatarEyeLevel;
    engine::Ref<engine::Text> statusText;

    // Scales, places and turns the avatar, rebuilds its rig, stores and saves the factor, reports it
    // and pulses both hands. Nothing without the head, the avatar or its marker; a marker at 0.1 or
    // lower, or a head not above the floor, leaves the avatar at scale 1 and stores nothing.
    void CalibrateAndSave();

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace game
