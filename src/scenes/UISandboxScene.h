#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kUISandboxSceneName = "SceneUISandbox";
// Paths of the sandbox's parts, for its operator and its summary.
inline constexpr const char* kSandboxButtonPath = "MenuCanvas/ClickButton";
inline constexpr const char* kSandboxTogglePath = "MenuCanvas/SoundToggle";
inline constexpr const char* kSandboxSliderPath = "MenuCanvas/VolumeSlider";
inline constexpr const char* kSandboxFieldPath = "MenuCanvas/NameField";
inline constexpr const char* kSandboxKeyboardName = "KeyboardCanvas";
inline constexpr const char* kSandboxCubeName = "InfoCube";
// The layer of what the pointer's physics caster sees (the cube).
inline constexpr int kSandboxPointerLayer = 8;

// "SceneUISandbox": a player rig whose right hand points (UIPointer) and whose left hand carries a
// laser and a fingertip (UITrigger); a menu with a button, a toggle, a slider and an input field
// that opens a keyboard; a cube with PointerEvents and a Tooltip; a beam held by ScaleBetweenPoints.
void BuildUISandbox(engine::World& world);
void RegisterUISandboxScene();

}  // namespace game
