/*
 * Translates binding path text into a resolved control once, then reads that control from the
 * sources passed to each call. Parse splits the text at the first '>' and the first '/', and the
 * layout decides whether the keyboard, mouse or XR rules apply. Each successful branch sets
 * isResolved last, and Read returns a zero sample without it, so a failed parse costs one warning
 * and is harmless to poll. Read then picks the source by layout and packs the value as a scalar or
 * a vector, according to the value type.
 */
#include "engine/input/InputControlPath.h"

#include <array>

#include "engine/Debug.h"
#include "engine/input/KeyCode.h"
#include "engine/input/LegacyInput.h"
#include "engine/xr/XRDevices.h"

namespace engine {
namespace {

// One row of the lookup table: the name accepted in a path, the device feature it reads and the
// type of that feature. Several names may share a feature, as "menu" and "menuButton" do.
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

// The returned pointer refers to the constant table, so it stays valid; an unlisted name gives
// null. Matching is case-sensitive.
const ControlEntry* FindControl(std::string_view name) {
    for (const auto& entry : kControls)
        if (entry.control == name) return &entry;
    return nullptr;
}

// "{grip}" becomes "grip", while text without both braces comes back unchanged. The size check
// keeps a lone brace from being taken as a pair.
std::string_view StripBraces(std::string_view text) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return text.substr(1, text.size() - 2);
    return text;
}

// Leaves hand untouched when the usage is not recognised.
bool ParseHand(std::string_view usage, InputControlPath::Hand& hand) {
    if (usage == "LeftHand")
        hand = InputControlPath::Hand::Left;
    else if (usage == "RightHand")
        hand = InputControlPath::Hand::Right;
    else
        return false;
    return true;
}

// A path without a usage keeps Hand::Any, which asks for a controller without naming a side.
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
    // The emptiness test must precede front(), which is undefined on an empty view. A slash before
    // the '>' is rejected too, as the length computed for the usage below relies on the slash
    // coming later.
    if (path.empty() || path.front() != '<' || layoutEnd == std::string_view::npos ||
        slash == std::string_view::npos || slash < layoutEnd) {
        WarnNotUnderstood(path, "expected <Layout>{Usage}/control");
        return result;
    }
    const auto layout = path.substr(1, layoutEnd - 1);
    const auto control = path.substr(slash + 1);
    if (layout == "Keyboard" || layout == "Mouse") {
        // The slash must directly follow the '>', so "<Keyboard>/w" passes and
        // "<Keyboard>{LeftHand}/w" is refused.
        if (slash != layoutEnd + 1) {
            WarnNotUnderstood(path, "keyboard and mouse take no device usage");
            return result;
        }
        if (layout == "Keyboard")
            ParseKeyboard(path, control, result);
        else
            ParseMouse(path, control, result);
        return result;
    }
    if (layout != "XRController") {
        WarnNotUnderstood(path, "unknown device layout");
        return result;
    }
    // For "<XRController>{LeftHand}/{grip}" the '>' is at 13 and the slash at 24, so the usage is
    // the 10 characters from 14, "{LeftHand}". An empty usage is allowed and leaves the hand at
    // Any.
    const auto usage = path.substr(layoutEnd + 1, slash - layoutEnd - 1);
    if (!usage.empty() && !ParseHand(StripBraces(usage), result.deviceHand)) {
        WarnNotUnderstood(path, "unknown device usage");
        return result;
    }
    const ControlEntry* entry = FindControl(StripBraces(control));
    if (!entry) {
        WarnNotUnderstood(path, "unknown control");
        return result;
    }
    // The table's feature name is stored, not the name in the path: "triggerTouched" ends up
    // reading "indexTouch" as a float.
    result.feature = std::string(entry->feature);
    result.type = entry->type;
    result.isResolved = true;
    return result;
}

// Fills result only once the key is known; otherwise it stays unresolved.
void InputControlPath::ParseKeyboard(std::string_view path, std::string_view control,
                                     InputControlPath& result) {
    const KeyCode key = KeyFromControlName(control);
    if (key == KeyCode::None) {
        WarnNotUnderstood(path, "unknown key");
        return;
    }
    result.deviceLayout = Layout::Keyboard;
    result.keyOrButton = static_cast<int>(key);
    // Stores the table's spelling, so "<Keyboard>/W" reports the feature "w".
    result.feature = std::string(KeyControlName(key));
    result.type = ValueType::Bool;
    result.isResolved = true;
}

void InputControlPath::ParseMouse(std::string_view path, std::string_view control, InputControlPath& result) {
    // The order matters: the position in this array becomes the button index passed to
    // GetMouseButton. "rightButton" is found at 1, matching LegacyInput's numbering.
    constexpr std::array<std::string_view, LegacyInput::kMouseButtonCount> kButtons{
        "leftButton", "rightButton", "middleButton"};
    result.deviceLayout = Layout::Mouse;
    result.feature = std::string(control);
    if (control == "delta") {
        result.type = ValueType::Vector2;
        result.isResolved = true;
        return;
    }
    for (size_t i = 0; i < kButtons.size(); ++i) {
        if (control != kButtons[i]) continue;
        result.keyOrButton = static_cast<int>(i);
        result.type = ValueType::Bool;
        result.isResolved = true;
        return;
    }
    // Undoes the name set above, so an unresolved control reports no feature.
    result.feature.clear();
    WarnNotUnderstood(path, "unknown mouse control");
}

InputControlSample InputControlPath::Read(const InputSources& sources) const {
    if (!isResolved) return {};
    if (deviceLayout == Layout::XRController)
        return sources.devices ? ReadXR(*sources.devices) : InputControlSample{};
    return sources.keyboardAndMouse ? ReadKeyboardOrMouse(*sources.keyboardAndMouse) : InputControlSample{};
}

// The only Vector2 control outside the XR layout is the mouse delta, so the type alone identifies
// it. For the rest, the layout tells whether keyOrButton holds a key code or a button index.
InputControlSample InputControlPath::ReadKeyboardOrMouse(const LegacyInput& input) const {
    InputControlSample sample;
    if (type == ValueType::Vector2) {
        sample.vector = input.MouseDelta();
        sample.isVector = true;
        return sample;
    }
    const bool held = deviceLayout == Layout::Keyboard ? input.GetKey(static_cast<KeyCode>(keyOrButton))
                                                       : input.GetMouseButton(keyOrButton);
    sample.scalar = held ? 1.0f : 0.0f;
    return sample;
}

// The type chosen at parse time selects the FeatureUsage template argument, so each table row must
// pair a feature with its matching type.
InputControlSample InputControlPath::ReadXR(const XRDevices& devices) const {
    InputControlSample sample;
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
            // Without this flag Magnitude would look at the scalar, which is still 0 here.
            sample.isVector = true;
            break;
    }
    return sample;
}

}  // namespace engine
