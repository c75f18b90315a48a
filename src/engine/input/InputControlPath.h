#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class XRDevices;
class LegacyInput;

// What controls are read from; either may be missing (its controls read 0).
struct InputSources {
    const XRDevices* devices = nullptr;
    const LegacyInput* keyboardAndMouse = nullptr;
};

// What one control gives at a moment: a scalar (float features as they are, buttons as 0 or 1) or a
// 2D value.
struct InputControlSample {
    float scalar = 0.0f;
    glm::vec2 vector{0.0f, 0.0f};
    bool isVector = false;

    float Magnitude() const { return isVector ? glm::length(vector) : std::abs(scalar); }
    bool operator==(const InputControlSample&) const = default;
};

// A binding path such as "<XRController>{LeftHand}/{grip}": the layout in angle brackets, an
// optional device usage in braces ({LeftHand} or {RightHand}), then the control, by usage in
// braces or by control name. The device is looked up at each read, so it may connect later.
// "<Keyboard>/KEY" reads a key (KeyControlName), "<Mouse>/leftButton", "rightButton" and
// "middleButton" a mouse button, and "<Mouse>/delta" the mouse's motion in this frame.
class InputControlPath {
public:
    enum class Layout { XRController, Keyboard, Mouse };
    enum class Hand { Any, Left, Right };
    enum class ValueType { Bool, Float, Vector2 };

    // A path that is not understood gives an unresolved control (it reads 0) and a warning.
    static InputControlPath Parse(std::string_view path);

    bool resolved() const { return isResolved; }
    Layout layout() const { return deviceLayout; }
    Hand hand() const { return deviceHand; }
    // The device feature the control reads (e.g. "indexTouch" for "triggerTouched").
    const std::string& featureName() const { return feature; }
    ValueType valueType() const { return type; }

    InputControlSample Read(const InputSources& sources) const;

private:
    InputControlSample ReadXR(const XRDevices& devices) const;
    InputControlSample ReadKeyboardOrMouse(const LegacyInput& input) const;
    static void ParseKeyboard(std::string_view path, std::string_view control, InputControlPath& result);
    static void ParseMouse(std::string_view path, std::string_view control, InputControlPath& result);

    Layout deviceLayout = Layout::XRController;
    int keyOrButton = 0;  // KeyCode or mouse button index
    std::string feature;
    Hand deviceHand = Hand::Any;
    ValueType type = ValueType::Float;
    bool isResolved = false;
};

}  // namespace engine
