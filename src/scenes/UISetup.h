#pragma once
#include <string>

#include "engine/Math.h"
#include "input/InputEnums.h"

namespace engine {
class Button;
class EventSystem;
class GameObject;
class World;
}  // namespace engine

namespace Torvik {
class UIPointer;
class VRUISystem;
}  // namespace Torvik

namespace game {

inline constexpr const char* kUICursorTemplate = "UI Cursor";

// Registers the pointer's cursor template.
void RegisterUITemplates();

// An "EventSystem" object with the world-space UI input (pointing with the given hand). Scenes make
// it right after the input bridge, so a press is processed in the frame it is read.
Torvik::VRUISystem& AddEventSystem(engine::World& world, Torvik::ControllerHand hand);

// A "UIPointer" child of a hand anchor: its line, the cursor and the pointer itself.
Torvik::UIPointer& AddUIPointer(engine::World& world, engine::GameObject& handAnchor,
                                Torvik::ControllerHand side);

// A UI element of a world-space canvas, sized in metres, at a position on its parent.
engine::GameObject& AddUIElement(engine::World& world, engine::GameObject& parent, const std::string& name,
                                 engine::Vector2 size, engine::Vector2 position);
// A button of a world-space canvas: an image to hit and a label on it.
engine::Button& AddUIButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& label, engine::Vector2 size, engine::Vector2 position);

}  // namespace game
