/*
 * Gathers the controls bound to an action into one sample, from which the reads and the performed
 * flag are derived. Each added binding goes into two lists: bindingList describes it as text, and
 * controls holds the parsed paths that are read. ReadFloat, ReadVector2 and IsPressed poll the
 * controls anew through Sample, whereas LatchFrame compares a sample with the one kept from the
 * previous latch, so it must run once per frame.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputSystem.h"
#include "engine/xr/XRDevices.h"

namespace engine {
namespace {

InputBinding MakeBinding(std::string path, std::string name = {}) {
    InputBinding binding;
    binding.path = std::move(path);
    binding.name = std::move(name);
    return binding;
}

}  // namespace

InputAction::InputAction(std::string name, InputActionType type, std::string bindingPath)
    : actionName(std::move(name)), actionType(type) {
    if (!bindingPath.empty()) AddBinding(std::move(bindingPath));
}

void InputAction::AddBinding(std::string path) {
    // Parsing comes first because the next line moves the string away.
    controls.push_back(BoundControl{{InputControlPath::Parse(path)}});
    bindingList.push_back(MakeBinding(std::move(path)));
}

void InputAction::AddCompositeBinding2D(std::string up, std::string down, std::string left,
                                        std::string right) {
    // A composite adds five entries to bindingList but one to controls, so indexes of the two
    // lists do not correspond.
    BoundControl composite{{}, true};
    bindingList.push_back(MakeBinding("2DVector"));
    bindingList.back().isComposite = true;
    const char* partNames[] = {"up", "down", "left", "right"};
    std::string* parts[] = {&up, &down, &left, &right};
    for (int i = 0; i < 4; ++i) {
        composite.paths.push_back(InputControlPath::Parse(*parts[i]));
        bindingList.push_back(MakeBinding(std::move(*parts[i]), partNames[i]));
        bindingList.back().isPartOfComposite = true;
    }
    controls.push_back(std::move(composite));
}

InputControlSample InputAction::BoundControl::Read(const InputSources& sources) const {
    if (!composite) return paths.front().Read(sources);
    const auto part = [&](int i) { return paths[static_cast<size_t>(i)].Read(sources).Magnitude(); };
    // The indexes follow the order up, down, left, right, so opposite buttons cancel out. Up and
    // right held give (1, 1), of length 1.414, which is scaled to about (0.707, 0.707).
    glm::vec2 value(part(3) - part(2), part(0) - part(1));
    const float length = glm::length(value);
    if (length > 1.0f) value /= length;
    InputControlSample sample;
    sample.vector = value;
    sample.isVector = true;
    return sample;
}

void InputAction::Disable() {
    isEnabled = false;
    lastSample = InputControlSample{};
    wasPressed = false;
    performedThisFrame = false;
}

InputControlSample InputAction::Sample() const {
    InputControlSample best;
    if (!isEnabled) return best;
    auto owner = system.lock();
    if (!owner) return best;
    const InputSources sources = owner->Sources();
    bool first = true;
    for (const auto& control : controls) {
        const InputControlSample sample = control.Read(sources);
        // The first control is taken even at rest, so an idle 2D control still yields a vector
        // sample.
        if (first || sample.Magnitude() > best.Magnitude()) best = sample;
        first = false;
    }
    return best;
}

float InputAction::ReadFloat() const {
    const InputControlSample sample = Sample();
    return sample.isVector ? 0.0f : sample.scalar;
}

glm::vec2 InputAction::ReadVector2() const {
    const InputControlSample sample = Sample();
    return sample.isVector ? sample.vector : glm::vec2(0.0f);
}

bool InputAction::IsPressed() const {
    return Sample().Magnitude() >= kPressPoint;
}

void InputAction::LatchFrame() {
    const InputControlSample sample = Sample();
    const bool pressed = sample.Magnitude() >= kPressPoint;
    // A Value action going 0.3, 0.3, 0.4, 0 performs on the change to 0.4, but not on the repeat
    // or the return to zero.
    if (actionType == InputActionType::Button)
        performedThisFrame = pressed && !wasPressed;
    else
        performedThisFrame = sample.Magnitude() > 0.0f && !(sample == lastSample);
    // Stored after the comparison above, which needs the previous frame's state.
    wasPressed = pressed;
    lastSample = sample;
}

}  // namespace engine
