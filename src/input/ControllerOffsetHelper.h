#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "input/ControllerOffset.h"
#include "input/InputEnums.h"

namespace Torvik {

// Shifts and tilts a controller-attached object once, by the offset of the connected controller
// model, so held objects and hand models line up with the physical controller. Until the bridge
// knows a controller name it asks again at the end of every frame.
class ControllerOffsetHelper : public engine::Behaviour {
public:
    Torvik::ControllerHand ControllerHand = Torvik::ControllerHand::Right;
    std::string thisControllerModel;
    std::optional<ControllerOffset> thisOffset;
    engine::Vector3 OffsetPosition{0.0f};
    engine::Vector3 OffsetRotation{0.0f};  // Euler degrees
    std::vector<ControllerOffset> ControllerOffsets;

    void Start() override;

    // Replaces the table by the known controller models (a table set in the scene is discarded).
    virtual void DefineControllerOffsets();
    // The first row whose name starts `thisControllerModel`; for a name ending "OpenXR" that no
    // row matches, the generic OpenXR row; otherwise none.
    virtual std::optional<ControllerOffset> GetControllerOffset(const std::string& controllerName);
    virtual void OnControllerFound();
    virtual ControllerOffset GetOpenXROffset();

private:
    engine::Routine WaitForControllerName();
};

}  // namespace Torvik
