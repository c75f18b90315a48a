/*
 * Drives the UI from a camera fixed to a controller pointer. Each frame DoProcess casts from the
 * image centre, stores the first hit in the shared pointer record, and then sends hover, drag,
 * scroll and press events from that record. Comparing this frame's input with the last frame's
 * picks PressDown, Press or Release. The caster has to exist before the canvases and the record
 * are set up, so InitialiseEventData must run before Process can do anything.
 */
#include "ui/VRUISystem.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "input/InputBridge.h"

namespace Torvik {
namespace Dispatch = engine::EventDispatch;
using engine::GameObject;

engine::StaticValue<engine::Ref<VRUISystem>> VRUISystem::instance;

namespace {
constexpr float kCasterFieldOfView = 5.0f;
constexpr float kCasterNearClip = 0.01f;
}  // namespace

// ---------------------------------------------------------------- the single system

VRUISystem& VRUISystem::Instance() {
    // A known system is returned without a search; the slower lookup below runs while none is
    // known, and its result is stored for later calls.
    if (VRUISystem* known = Existing()) return *known;
    engine::World& world = engine::World::Current();
    VRUISystem* found = world.FindObjectOfType<VRUISystem>();
    if (!found) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events) events = &world.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        found = &events->gameObject().AddComponent<VRUISystem>();
    }
    *instance = engine::Ref<VRUISystem>(found);
    return *found;
}

VRUISystem* VRUISystem::Existing() {
    return instance->get();
}

// ---------------------------------------------------------------- lifecycle

void VRUISystem::Awake() {
    // The first system to wake becomes the known one; a later one does not displace it.
    if (!Existing()) *instance = engine::Ref<VRUISystem>(this);
    InitialiseEventData();
}

void VRUISystem::Start() {
    AssignCameraToAllCanvases(cameraCaster.get());
}

void VRUISystem::OnCopied(engine::CopyMap& map) {
    map.Remap(LeftPointerTransform);
    map.Remap(RightPointerTransform);
    // With this reference empty, UpdateControllerHand builds a caster for the copy instead of
    // moving the original's. The pointer record and the press state likewise start afresh, so a
    // copy never finishes a press begun by the original.
    cameraCaster.reset();
    eventData.reset();
    PressingObject.reset();
    DraggingObject.reset();
    ReleasingObject.reset();
    wasPressed = isPressed = false;
}

void VRUISystem::InitialiseEventData() {
    // This comes first because it creates a missing caster, which the canvases and the starting
    // position both need.
    UpdateControllerHand(SelectedHand);
    AssignCameraToAllCanvases(cameraCaster.get());
    eventData = std::make_shared<engine::PointerEventData>(eventSystem());
    eventData->position = CasterCentre();
}

// ---------------------------------------------------------------- the camera caster

void VRUISystem::CreateCameraCaster() {
    GameObject& caster = gameObject().world().CreateGameObject("CameraCaster");
    auto* camera = &caster.AddComponent<engine::Camera>();
    camera->stereoTargetEye = engine::StereoTargetEyeMask::None;
    camera->fieldOfView = kCasterFieldOfView;
    camera->nearClipPlane = kCasterNearClip;
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    // It only serves the UI's rays; nothing renders through it.
    camera->SetEnabled(false);
    if (AddPhysicsRaycaster)
        caster.AddComponent<engine::PhysicsRaycaster>().eventMask = PhysicsRaycasterEventMask;
    cameraCaster = camera;
}

void VRUISystem::UpdateControllerHand(ControllerHand hand) {
    // The caster is made before the pointer is checked, so it exists even when that hand has no
    // transform; it then stays where it is.
    if (!cameraCaster) CreateCameraCaster();
    engine::Transform* pointer = hand == ControllerHand::Right  ? RightPointerTransform.get()
                                 : hand == ControllerHand::Left ? LeftPointerTransform.get()
                                                                : nullptr;
    if (!pointer) return;
    engine::Transform& caster = cameraCaster->transform();
    // The local pose is set again after parenting, so no offset from an earlier hand remains.
    caster.SetParent(pointer, false);
    caster.SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

bool VRUISystem::CameraCasterReady() {
    return cameraCaster && cameraCaster->gameObject().activeInHierarchy();
}

engine::Vector2 VRUISystem::CasterCentre() const {
    engine::Camera* camera = cameraCaster.get();
    if (!camera) return engine::Vector2(0.0f);
    // Whole-number halves: an image of 1920 by 1080 gives (960, 540), and a width of 101 gives 50.
    return engine::Vector2(static_cast<float>(camera->pixelWidth() / 2),
                           static_cast<float>(camera->pixelHeight() / 2));
}

// ---------------------------------------------------------------- canvases

void VRUISystem::AddCanvas(engine::Canvas* canvas) {
    AddCanvasToCamera(canvas, cameraCaster.get());
}

void VRUISystem::AssignCameraToAllCanvases(engine::Camera* camera) {
    for (engine::Canvas* canvas : gameObject().world().FindObjectsOfType<engine::Canvas>())
        AddCanvasToCamera(canvas, camera);
}

void VRUISystem::AddCanvasToCamera(engine::Canvas* canvas, engine::Camera* camera) {
    // A null camera leaves the canvas with the one it has.
    if (canvas && camera) canvas->worldCamera = camera;
}

// ---------------------------------------------------------------- per frame

void VRUISystem::Process() {
    DoProcess();
}

void VRUISystem::DoProcess() {
    // A skipped frame leaves wasPressed and the press targets as they were.
    if (!eventData || !CameraCasterReady()) return;
    engine::PointerEventData& data = *eventData;

    // The order matters from here: position, rays, then the first hit, because hover, scroll and
    // press all read the hit from the record.
    data.position = CasterCentre();
    if (engine::EventSystem* events = eventSystem()) events->RaycastAll(data, raycastResultCache);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    raycastResultCache.clear();

    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
    // The press is handled further down, so this drag goes to the target chosen in an earlier
    // frame.
    Dispatch::Execute(data.pointerDrag.get(), data, &engine::DragHandler::OnDrag);

    if (RightThumbstickScroll) {
        data.scrollDelta = InputBridge::Instance().RightThumbstickAxis;
        // A stick at rest sends no scroll events.
        if (!engine::Approximately(engine::SqrMagnitude(data.scrollDelta), 0.0f))
            Dispatch::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.get(), data,
                                       &engine::ScrollHandler::OnScroll);
    }

    // wasPressed still holds the last frame's state here. Going from false to true runs PressDown
    // and staying true runs Press. Release runs on every processed frame without input, not just
    // on letting go, so ReleasingObject follows the hover while idle.
    isPressed = InputReady();
    if (isPressed && wasPressed)
        Press();
    else if (isPressed)
        PressDown();
    else
        Release();
    wasPressed = isPressed;
}

bool VRUISystem::InputReady() {
    if (!CameraCasterReady()) return false;
    // The comparison is exact: an action at 0.99 does not press by itself, and the bindings are
    // asked next.
    if (UIInputAction && UIInputAction->ReadFloat() == 1.0f) return true;
    InputBridge& bridge = InputBridge::Instance();
    for (ControllerBinding binding : ControllerInput)
        if (bridge.GetControllerBindingValue(binding)) return true;
    return false;
}

void VRUISystem::PressOnCurrentTarget() {
    engine::PointerEventData& data = *eventData;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* target = data.pointerCurrentRaycast.gameObject.get();
    // The press target is the click handler found for the hit object, which need not be the hit
    // object itself. It is stored before the down event because the dispatch reads it back from
    // the record; the drag target below follows the same order.
    SetPressingObject(Dispatch::GetEventHandler<engine::PointerClickHandler>(target));
    Dispatch::Execute(data.pointerPress.get(), data, &engine::PointerDownHandler::OnPointerDown);
    SetDraggingObject(Dispatch::GetEventHandler<engine::DragHandler>(target));
    Dispatch::Execute(data.pointerDrag.get(), data, &engine::BeginDragHandler::OnBeginDrag);
}

void VRUISystem::PressDown() {
    if (eventData) PressOnCurrentTarget();
}

// Held: the press follows whatever is under the pointer, down and begin-drag again every frame.
void VRUISystem::Press() {
    if (eventData) PressOnCurrentTarget();
}

void VRUISystem::Release() {
    if (!eventData) return;
    engine::PointerEventData& data = *eventData;
    SetReleasingObject(
        Dispatch::GetEventHandler<engine::PointerClickHandler>(data.pointerCurrentRaycast.gameObject.get()));
    // A click needs the release to land on the object last pressed. If A was pressed in the last
    // frame and the pointer is now over B, A gets its up event but no click.
    if (data.pointerPress.get() == ReleasingObject.get())
        Dispatch::Execute(data.pointerPress.get(), data, &engine::PointerClickHandler::OnPointerClick);
    Dispatch::Execute(data.pointerPress.get(), data, &engine::PointerUpHandler::OnPointerUp);
    Dispatch::Execute(data.pointerDrag.get(), data, &engine::EndDragHandler::OnEndDrag);
    // Clearing comes last because the up and end-drag events still need both targets.
    ClearAll();
}

void VRUISystem::SetPressingObject(GameObject* object) {
    // Dispatch reads the record, while the public field mirrors it, so both must change together;
    // SetDraggingObject keeps the same rule.
    if (eventData) eventData->pointerPress = object;
    PressingObject = object;
}

void VRUISystem::SetDraggingObject(GameObject* object) {
    if (eventData) eventData->pointerDrag = object;
    DraggingObject = object;
}

void VRUISystem::SetReleasingObject(GameObject* object) {
    ReleasingObject = object;
}

// ReleasingObject is left alone and keeps the latest release target.
void VRUISystem::ClearAll() {
    SetPressingObject(nullptr);
    SetDraggingObject(nullptr);
}

}  // namespace Torvik
