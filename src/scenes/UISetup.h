#pragma once
#include <string>

#include "engine/Math.h"
#include "input/InputEnums.h"

namespace engine {
class Button;
class EventSystem;
class GameObject;
class Slider;
class Text;
class Toggle;
class World;
}  // namespace engine

namespace Torvik {
class UIPointer;
class VRKeyboard;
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

// A toggle of a canvas (on, as toggles start): an image to hit and a label on it.
engine::Toggle& AddUIToggle(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& label, engine::Vector2 size, engine::Vector2 position);
// A slider of a canvas from 0 to 1: an image to drag on and a filled image that shows the value.
engine::Slider& AddUISlider(engine::World& world, engine::GameObject& parent, const std::string& name,
                            engine::Vector2 size, engine::Vector2 position);

// A world-space canvas the pointer works, sized in metres, facing +Z (away from a player at the
// origin who looks along +Z).
engine::GameObject& AddPointerCanvas(engine::World& world, const std::string& name,
                                     const engine::Vector3& position, engine::Vector2 size);
// A text of a canvas that only shows (the pointer's rays pass it).
engine::Text& AddUILabel(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const std::string& text, engine::Vector2 size, engine::Vector2 position);

// A virtual keyboard on a canvas of its own (hidden until a text input shows it): digits, letters,
// shift, backspace, space and enter, each key a button named "Key <code>" that the pointer clicks,
// with a "Collider" child a fingertip presses.
Torvik::VRKeyboard& AddVirtualKeyboard(engine::World& world, const std::string& name,
                                       const engine::Vector3& position);

}  // namespace game
