#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class XRDevices;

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
class InputControlPath {
public:
    enum class Hand { Any, Left, Right };
    enum class ValueType { Bool, Float, Vector2 };

    // A path that is not understood gives an unresolved control (it reads 0) and a warning.
    static InputControlPath Parse(std::string_view path);

    bool resolved() const { return isResolved; }
    Hand hand() const { return deviceHand; }
    // The device feature the control reads (e.g. "indexTouch" for "triggerTouched").
    const std::string& featureName() const { return feature; }
    ValueType valueType() const { return type; }

    InputControlSample Read(const XRDevices& devices) const;

private:
    std::string feature;
    Hand deviceHand = Hand::Any;
    ValueType type = ValueType::Float;
    bool isResolved = false;
};

}  // namespace engine
