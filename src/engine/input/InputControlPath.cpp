#include "engine/input/InputControlPath.h"

#include <array>

#include "engine/Debug.h"
#include "engine/xr/XRDevices.h"

namespace engine {
namespace {

struct ControlEntry {
    std::string_view control;
    std::string_view feature;
    InputControlPath::ValueType type;
};

using VT = InputControlPath::ValueType;

// Controls of the XR controller layout, by usage or control name, and the feature each reads.
constexpr std::array<ControlEntry, 20> kControls{{
    {"grip", "grip", VT::Float},
    {"trigger", "trigger", VT::Float},
    {"indexTouch", "indexTouch", VT::Float},
    {"thumbTouch", "thumbTouch", VT::Float},
    {"triggerTouched", "indexTouch", VT::Float},
    {"thumbstickTouched", "thumbTouch", VT::Float},
    {"primary2DAxis", "primary2DAxis", VT::Vector2},
    {"secondary2DAxis", "secondary2DAxis", VT::Vector2},
    {"primary2DAxisClick", "primary2DAxisClick", VT::Bool},
    {"secondary2DAxisClick", "secondary2DAxisClick", VT::Bool},
    {"primary2DAxisTouch", "primary2DAxisTouch", VT::Bool},
    {"secondary2DAxisTouch", "secondary2DAxisTouch", VT::Bool},
    {"primaryButton", "primaryButton", VT::Bool},
    {"secondaryButton", "secondaryButton", VT::Bool},
    {"primaryTouch", "primaryTouch", VT::Bool},
    {"secondaryTouch", "secondaryTouch", VT::Bool},
    {"gripButton", "gripButton", VT::Bool},
    {"triggerButton", "triggerButton", VT::Bool},
    {"menu", "menuButton", VT::Bool},
    {"menuButton", "menuButton", VT::Bool},
}};

const ControlEntry* FindControl(std::string_view name) {
    for (const auto& entry : kControls)
        if (entry.control == name) return &entry;
    return nullptr;
}

std::string_view StripBraces(std::string_view text) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return text.substr(1, text.size() - 2);
    return text;
}

bool ParseHand(std::string_view usage, InputControlPath::Hand& hand) {
    if (usage == "LeftHand")
        hand = InputControlPath::Hand::Left;
    else if (usage == "RightHand")
        hand = InputControlPath::Hand::Right;
    else
        return false;
    return true;
}

InputDeviceCharacteristics DeviceCharacteristics(InputControlPath::Hand hand) {
    using C = InputDeviceCharacteristics;
    switch (hand) {
        case InputControlPath::Hand::Left:
            return C::Controller | C::Left;
        case InputControlPath::Hand::Right:
            return C::Controller | C::Right;
        default:
            return C::Controller;
    }
}

void WarnNotUnderstood(std::string_view path, std::string_view why) {
    Debug::LogWarning("Input binding path \"" + std::string(path) + "\" not understood (" + std::string(why) +
                      "); it reads 0");
}

}  // namespace

InputControlPath InputControlPath::Parse(std::string_view path) {
    InputControlPath result;
    const auto layoutEnd = path.find('>');
    const auto slash = path.find('/');
    if (path.empty() || path.front() != '<' || layoutEnd == std::string_view::npos ||
        slash == std::string_view::npos || slash < layoutEnd) {
        WarnNotUnderstood(path, "expected <Layout>{Usage}/control");
        return result;
    }
    if (path.substr(1, layoutEnd - 1) != "XRController") {
        WarnNotUnderstood(path, "unknown device layout");
        return result;
    }
    const auto usage = path.substr(layoutEnd + 1, slash - layoutEnd - 1);
    if (!usage.empty() && !ParseHand(StripBraces(usage), result.deviceHand)) {
        WarnNotUnderstood(path, "unknown device usage");
        return result;
    }
    const ControlEntry* control = FindControl(StripBraces(path.substr(slash + 1)));
    if (!control) {
        WarnNotUnderstood(path, "unknown control");
        return result;
    }
    result.feature = std::string(control->feature);
    result.type = control->type;
    result.isResolved = true;
    return result;
}

InputControlSample InputControlPath::Read(const XRDevices& devices) const {
    InputControlSample sample;
    if (!isResolved) return sample;
    const InputDevice device = devices.FirstDeviceWithCharacteristics(DeviceCharacteristics(deviceHand));
    switch (type) {
        case ValueType::Bool:
            sample.scalar = device.GetFeatureValueOrZero(FeatureUsage<bool>{feature}) ? 1.0f : 0.0f;
            break;
        case ValueType::Float:
            sample.scalar = device.GetFeatureValueOrZero(FeatureUsage<float>{feature});
            break;
        case ValueType::Vector2:
            sample.vector = device.GetFeatureValueOrZero(FeatureUsage<glm::vec2>{feature});
            sample.isVector = true;
            break;
    }
    return sample;
}

}  // namespace engine
