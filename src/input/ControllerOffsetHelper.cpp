/*
 * Waits until the bridge reports a controller name, looks that name up in a table of offsets and
 * adds the row for the configured hand to the object's local pose. Start launches the wait, the
 * wait calls OnControllerFound, and that fills the table before searching it. The result stays in
 * the public fields.
 */
#include "input/ControllerOffsetHelper.h"

#include "engine/Transform.h"
#include "input/InputBridge.h"

namespace Torvik {
namespace {

using engine::Vector3;

ControllerOffset Row(std::string name, Vector3 leftPosition, Vector3 rightPosition, Vector3 rotation) {
    return ControllerOffset{std::move(name), leftPosition, rightPosition, rotation, rotation};
}

// The two hands mirror each other in x, 0.002 against -0.002, and share one rotation.
ControllerOffset OpenXRRow(std::string name) {
    return Row(std::move(name), Vector3(0.002f, -0.02f, 0.04f), Vector3(-0.002f, -0.02f, 0.04f),
               Vector3(60.0f, 0.0f, 0.0f));
}

ControllerOffset OpenVRRow(std::string name) {
    return Row(std::move(name), Vector3(0.0075f, -0.005f, -0.0525f), Vector3(-0.0075f, -0.005f, -0.0525f),
               Vector3(40.0f, 0.0f, 0.0f));
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A prefix longer than the text compares unequal, so short names need no length check. An
    // empty prefix matches any text.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void ControllerOffsetHelper::Start() {
    StartCoroutine(WaitForControllerName());
}

engine::Routine ControllerOffsetHelper::WaitForControllerName() {
    // A name already set before Start skips the wait, and the offset is applied at once.
    while (thisControllerModel.empty()) {
        thisControllerModel = InputBridge::Instance().GetControllerName();
        co_await engine::WaitForEndOfFrame();
    }
    OnControllerFound();
}

void ControllerOffsetHelper::DefineControllerOffsets() {
    // The first match wins, so longer names come before their own prefixes. With "Oculus Touch
    // Controller" placed first, the OpenXR variant would get its zero offset.
    ControllerOffsets = {
        OpenXRRow("Oculus Touch Controller OpenXR"),
        OpenXRRow("Index Controller OpenXR"),
        Row("Oculus Touch Controller", Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)),
        OpenVRRow("OpenVR Controller(Oculus Quest"),
        OpenVRRow("OpenVR Controller"),
    };
}

std::optional<ControllerOffset> ControllerOffsetHelper::GetControllerOffset(
    const std::string& controllerName) {
    for (const ControllerOffset& row : ControllerOffsets)
        if (StartsWith(thisControllerModel, row.ControllerName)) return row;
    if (EndsWith(controllerName, "OpenXR")) return GetOpenXROffset();
    return std::nullopt;
}

ControllerOffset ControllerOffsetHelper::GetOpenXROffset() {
    return OpenXRRow("Controller OpenXR");
}

void ControllerOffsetHelper::OnControllerFound() {
    DefineControllerOffsets();
    thisOffset = GetControllerOffset(thisControllerModel);
    // Without a matching row the pose stays as authored.
    if (!thisOffset) return;
    if (ControllerHand == Torvik::ControllerHand::Right) {
        OffsetPosition = thisOffset->RightPositionOffset;
        OffsetRotation = thisOffset->RightRotationOffset;
    } else if (ControllerHand == Torvik::ControllerHand::Left) {
        OffsetPosition = thisOffset->LeftPositionOffset;
        OffsetRotation = thisOffset->LeftRotationOffset;
    } else {
        return;
    }
    // The offset is added to the current pose, so a second call would shift the object again.
    transform().SetLocalPosition(transform().localPosition() + OffsetPosition);
    transform().SetLocalEulerAngles(transform().localEulerAngles() + OffsetRotation);
}

}  // namespace Torvik
