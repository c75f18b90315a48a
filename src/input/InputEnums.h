#pragma once

namespace Torvik {

// The back end the input bridge samples each frame. Only XRInput and VantaInput read devices.
enum class XRInputSource { XRInput, OVRInput, SteamVR, Pico, VantaInput, WebXR, None };

enum class ControllerType { None, Unknown, OculusTouch, Wand, Knuckles };

enum class SDKProvider { Unknown, OculusSDK, OpenVR };

enum class ControllerHand { Left, Right, None };

// A designer-chosen control of either controller.
enum class ControllerBinding {
    None,
    AButton,
    AButtonDown,
    BButton,
    BButtonDown,
    XButton,
    XButtonDown,
    YButton,
    YButtonDown,
    LeftTrigger,
    LeftTriggerDown,
    LeftGrip,
    LeftGripDown,
    LeftThumbstick,
    LeftThumbstickDown,
    RightTrigger,
    RightTriggerDown,
    RightGrip,
    RightGripDown,
    RightThumbstick,
    RightThumbstickDown,
    StartButton,
    StartButtonDown,
    BackButton,
    BackButtonDown
};

enum class InputAxis { None, LeftThumbStickAxis, LeftTouchPadAxis, RightThumbStickAxis, RightTouchPadAxis };

// A control named relative to the hand that holds an object.
enum class GrabbedControllerBinding {
    None,
    Button1,
    Button1Down,
    Button2,
    Button2Down,
    Trigger,
    TriggerDown,
    Grip,
    GripDown
};

}  // namespace Torvik
