#pragma once
#include <string>

#include "scenes/CombatArenaScene.h"
#include "scenes/PlayerRig.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The scenes of a first start, before the arena, and the demonstration mission.
inline constexpr const char* kLanguageSceneName = "SceneLanguage";
inline constexpr const char* kSetHeightSceneName = "SceneSetHeight";
inline constexpr const char* kDemoSceneName = "SceneDemo3";
inline constexpr const char* kCalibrationSceneName = "PrepareU";
inline constexpr const char* kMissionSceneName = "GameScene";
inline constexpr const char* kMissionVictorySceneName = "GameSceneVictory";
inline constexpr const char* kMissionGameOverSceneName = "GameSceneGameOver";

// The language scene's buttons: "LanguageCanvas/Language <code>", in the order of the language
// numbers.
inline constexpr const char* kLanguageCodes[] = {"it", "en", "no", "es", "fr", "de"};
std::string LanguageButtonPath(const std::string& code);

// The height scene's parts.
inline constexpr const char* kHeightFieldPath = "HeightCanvas/HeightField";
inline constexpr const char* kHeightConfirmPath = "HeightCanvas/ConfirmButton";
inline constexpr const char* kHeightErrorPath = "HeightCanvas/ErrorText";
inline constexpr const char* kHeightKeyboardName = "HeightKeyboard";
inline constexpr const char* kKeypadName = "KeypadCanvas";

// The calibration scene's parts.
inline constexpr const char* kCalibrationStatusPath = "CalibrationCanvas/StatusText";
inline constexpr const char* kCalibrationContinuePath = "CalibrationCanvas/ContinueButton";

// The demonstration scene's parts.
inline constexpr const char* kDemoNextZoneName = "NextZone";
inline constexpr const char* kDemoBackZoneName = "BackZone";
inline constexpr const char* kDemoDetectorName = "Detector";
inline constexpr const char* kDemoFightOrbName = "FightOrb";
inline constexpr const char* kDemoExitOrbName = "ExitOrb";

// The room every set-up scene shares, inside the caller's scene build: the framework's single
// objects, the pointer's event system, a floor and the player rig (its right hand points).
PlayerRig BuildSetupRoom(engine::World& world);
// An avatar standing at `position` with a rig builder and its eye marker ("EyeLevel") a direct
// child of its root.
engine::GameObject& BuildSetupAvatar(engine::World& world, const std::string& name,
                                     const engine::Vector3& position);

void BuildLanguageScene(engine::World& world);
void BuildSetHeightScene(engine::World& world);
void BuildCalibrationScene(engine::World& world);
void BuildDemoScene(engine::World& world);
// The arena with three enemies that come at the player (no waves), whose destruction wins the session.
void BuildMissionScene(engine::World& world, const CombatArenaSettings& arena);

// Registers the four scenes of a first start (and the arena's templates).
void RegisterSetupScenes();
// Registers "GameScene", with these session settings, and its end scenes.
void RegisterMissionScenes(const CombatArenaSettings& arena = {});

}  // namespace game
