/*
 * Builds the setup room with an avatar, a pointer canvas and a calibration manager, then wires
 * them together: the manager reads the headset and the avatar's eye level and reports through the
 * status label, while the canvas button leads on to the demo scene.
 */
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "input/SceneLoader.h"
#include "scenes/SetupScenes.h"
#include "scenes/UISetup.h"
#include "session/VRCalibrationManager.h"

namespace game {
namespace {
using engine::Vector2;
using engine::Vector3;
}  // namespace

void BuildCalibrationScene(engine::World& world) {
    world.Build([&] {
        const PlayerRig rig = BuildSetupRoom(world);
        engine::GameObject& avatar = BuildSetupAvatar(world, "CalibrationAvatar", Vector3(0.0f, 0.0f, 0.8f));
        engine::GameObject& canvas =
            AddPointerCanvas(world, "CalibrationCanvas", Vector3(0.0f, 1.45f, 1.2f), Vector2(1.2f, 0.9f));
        AddUILabel(world, canvas, "Instructions", "Stand straight and hold Y on the left controller",
                   Vector2(1.1f, 0.1f), Vector2(0.0f, 0.3f));
        auto& calibration = world.CreateGameObject("CalibrationManager").AddComponent<VRCalibrationManager>();
        calibration.headset = &rig.head->transform();
        calibration.avatarRoot = &avatar;
        // Looked up by name, so it depends on BuildSetupAvatar making a direct child called
        // exactly "EyeLevel".
        calibration.avatarEyeLevel = avatar.transform().Find("EyeLevel");
        calibration.statusText = &AddUILabel(world, canvas, "StatusText", "Not calibrated",
                                             Vector2(1.1f, 0.1f), Vector2(0.0f, 0.12f));
        auto& loader = canvas.AddComponent<Torvik::SceneLoader>();
        // The loader is the listener's target and sits on the same canvas as the button, so the
        // two share one lifetime.
        AddUIButton(world, canvas, "ContinueButton", "CONTINUE", Vector2(0.4f, 0.12f), Vector2(0.0f, -0.1f))
            .onClick.AddListener(loader, [](Torvik::SceneLoader& l) { l.LoadScene(kDemoSceneName); });
    });
}

}  // namespace game
