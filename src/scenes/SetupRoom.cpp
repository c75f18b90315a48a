#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/RigBuilder.h"
#include "engine/render/Light.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/SceneParts.h"
#include "scenes/SetupScenes.h"
#include "scenes/UISetup.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;

constexpr float kRoomSize = 10.0f;
// Where the skeleton's eyes sit, as a share of its height.
constexpr float kEyeHeightShare = 0.93f;
constexpr float kEyeForward = 0.05f;
}  // namespace

std::string LanguageButtonPath(const std::string& code) {
    return std::string("LanguageCanvas/Language ") + code;
}

PlayerRig BuildSetupRoom(World& world) {
    world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
    world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
    AddEventSystem(world, Torvik::ControllerHand::Right);
    world.SetLayerName(kGroundLayer, "Ground");
    world.CreateGameObject("Sun").AddComponent<engine::Light>();
    StaticBox(world, "Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(kRoomSize, 1.0f, kRoomSize), kGroundLayer);
    return BuildPlayerRig(world, PlayerRigSettings{.groundLayers = 1 << kGroundLayer});
}

GameObject& BuildSetupAvatar(World& world, const std::string& name, const Vector3& position) {
    GameObject& root = world.CreateGameObject(name);
    root.transform().SetPosition(position);
    const float height = engine::HumanoidSkeleton::DefaultHeight;
    root.AddComponent<engine::Animator>().avatar = engine::HumanoidSkeleton::Build(root, height);
    root.AddComponent<engine::RigBuilder>();
    Child(world, root, "EyeLevel", Vector3(0.0f, kEyeHeightShare * height, kEyeForward));
    return root;
}

void RegisterSetupScenes() {
    RegisterArenaTemplates();
    engine::SceneManager::Register(kLanguageSceneName, [](World& world) { BuildLanguageScene(world); });
    engine::SceneManager::Register(kSetHeightSceneName, [](World& world) { BuildSetHeightScene(world); });
    engine::SceneManager::Register(kCalibrationSceneName, [](World& world) { BuildCalibrationScene(world); });
    engine::SceneManager::Register(kDemoSceneName, [](World& world) { BuildDemoScene(world); });
}

}  // namespace game
