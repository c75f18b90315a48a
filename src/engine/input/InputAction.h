#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputControlPath.h"

namespace engine {

class InputSystem;

enum class InputActionType { Value, Button };

struct InputBinding {
    std::string path;
    // A 2D composite is one entry ("2DVector") followed by its four parts, each named "up",
    // "down", "left" or "right".
    std::string name;
    bool isComposite = false;
    bool isPartOfComposite = false;
    // Bindings are never overridden here, so the effective path is the path itself.
    const std::string& effectivePath() const { return path; }
};

// An action bound to controls of the XR devices. Values are read live from the devices; the
// "performed this frame" edge is latched by the InputSystem it was created with (or registered
// to) at the start of each frame. An action without an input system, or disabled, reads 0.
class InputAction {
public:
    static constexpr float kPressPoint = 0.5f;

    InputAction(std::string name, InputActionType type, std::string bindingPath = {});
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return actionName; }
    InputActionType type() const { return actionType; }
    const std::vector<InputBinding>& bindings() const { return bindingList; }
    void AddBinding(std::string path);
    // A 2D value from four button paths: (right - left, up - down), scaled back to length 1 when
    // longer (a diagonal of two keys reads as length 1).
    void AddCompositeBinding2D(std::string up, std::string down, std::string left, std::string right);

    void Enable() { isEnabled = true; }
    // Also drops the latched state, so a control held across re-enabling counts as a new press.
    void Disable();
    bool enabled() const { return isEnabled; }

    // Float controls as they are, buttons as 0 or 1; 0 for a 2D control.
    float ReadFloat() const;
    // The 2D value; zero for a scalar control.
    glm::vec2 ReadVector2() const;
    // The control is actuated to the press point (0.5) or beyond.
    bool IsPressed() const;
    // Button: became pressed in this frame. Value: changed to a non-zero value in this frame.
    bool WasPerformedThisFrame() const { return performedThisFrame; }
    bool triggered() const { return performedThisFrame; }

private:
    friend class InputSystem;
    // The most actuated binding wins; the first on a tie.
    InputControlSample Sample() const;
    void LatchFrame();

    std::string actionName;
    InputActionType actionType;
    std::vector<InputBinding> bindingList;
    struct BoundControl {
        std::vector<InputControlPath> paths;  // one, or the composite's up, down, left and right
        bool composite = false;
        InputControlSample Read(const InputSources& sources) const;
    };
    std::vector<BoundControl> controls;
    std::weak_ptr<InputSystem> system;
    InputControlSample lastSample;
    bool wasPressed = false;
    bool performedThisFrame = false;
    bool isEnabled = false;
};

}  // namespace engine
