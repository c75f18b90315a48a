#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class VRKickManager;
class VRKickSettingsUI;

// The tracker settings panel beside the pause menu (hidden until opened): the natural-kick toggle,
// the extension, lateral, height and rotation sliders (ranges that hold the factory values) with
// their labels, and Save, Reset and Close. Parts are named under "TrackerSettingsPanel".
VRKickSettingsUI& BuildTrackerSettingsPanel(engine::World& world, engine::GameObject& pauseCanvas,
                                            VRKickManager& kicks);

}  // namespace game
