#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/ui/BaseInputModule.h"
#include "input/InputEnums.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class PointerEventData;
class Transform;
}  // namespace engine

namespace Torvik {

// Lets a hand controller work the world-space canvases like a mouse. A disabled, narrow camera
// ("CameraCaster") rides on the pointing hand; every frame the UI rays go through the centre of its
// image, the hover follows what they hit first, and a controller binding (or an input action)
// presses, drags and releases what lies under the pointer. Every canvas uses the caster as its
// event camera: the system gives it to the scene's canvases when it wakes and starts, and
// `VRCanvas` brings canvases that appear later.
class VRUISystem : public engine::BaseInputModule {
public:
    // --- Designer-set values ---
    ControllerHand SelectedHand = ControllerHand::Right;
    engine::Ref<engine::Transform> LeftPointerTransform;
    engine::Ref<engine::Transform> RightPointerTransform;
    // Any one held presses the pointer.
    std::vector<ControllerBinding> ControllerInput{ControllerBinding::RightTrigger};
    // Presses the pointer while its value is exactly 1.
    std::shared_ptr<engine::InputAction> UIInputAction;
    bool AddPhysicsRaycaster = false;
    int PhysicsRaycasterEventMask = 0;
    bool RightThumbstickScroll = true;
    // Written by the system.
    engine::Ref<engine::GameObject> PressingObject;
    engine::Ref<engine::GameObject> DraggingObject;
    engine::Ref<engine::GameObject> ReleasingObject;

    // The known system; else the first in the scene; else one added to the object of the current
    // event system, which is made first (an object "EventSystem") when there is none.
    static VRUISystem& Instance();
    // The known system, or null; never creates one.
    static VRUISystem* Existing();

    // The pointer record filled every frame (null before the system woke).
    engine::PointerEventData* EventData() const { return eventData.get(); }
    engine::Camera* CameraCaster() const { return cameraCaster.get(); }

    void Awake() override;
    void Start() override;
    void Process() override;
    void OnCopied(engine::CopyMap& map) override;

    // --- Overridable operations (the order is part of the class's contract) ---
    virtual void SetPressingObject(engine::GameObject* object);
    virtual void Release();
    virtual bool InputReady();
    virtual void AddCanvas(engine::Canvas* canvas);
    virtual void AssignCameraToAllCanvases(engine::Camera* camera);
    virtual void ClearAll();
    virtual void SetDraggingObject(engine::GameObject* object);
    virtual void InitialiseEventData();
    virtual void AddCanvasToCamera(engine::Canvas* canvas, engine::Camera* camera);
    virtual bool CameraCasterReady();
    virtual void PressDown();
    virtual void SetReleasingObject(engine::GameObject* object);
    virtual void Press();
    // Moves the caster onto that hand's pointer transform (made first if needed).
    virtual void UpdateControllerHand(ControllerHand hand);

protected:
    void DoProcess();

private:
    void CreateCameraCaster();
    engine::Vector2 CasterCentre() const;
    void PressOnCurrentTarget();

    static engine::StaticValue<engine::Ref<VRUISystem>> instance;

    engine::Ref<engine::Camera> cameraCaster;
    std::shared_ptr<engine::PointerEventData> eventData;
    bool wasPressed = false;
    bool isPressed = false;
};

}  // namespace Torvik
