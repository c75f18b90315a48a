/*
 * Sets up a small scene for checking UI picking and event delivery. UIScene owns a world with a
 * camera at the origin and one event system, and its builders place canvases and boxes on the
 * camera's axis, which the pointer in the middle of the view looks along. Raycast and HitNames ask
 * the event system what lies under that pointer. Recorders attached with Record append to one
 * shared log, which TakeLog reads and empties. Canvases get a raycaster by default, while boxes
 * need CastAtColliders to put one on the camera.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_testing {

// Writes every UI event its object receives to a shared log as "event:object".
class EventRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler,
                      public ScrollHandler,
                      public SelectHandler,
                      public DeselectHandler {
public:
    // Shared between recorders, so entries from several objects keep the order in which they
    // happened. While it is null, events are dropped.
    std::shared_ptr<std::vector<std::string>> log;

    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begindrag"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("enddrag"); }
    void OnScroll(PointerEventData&) override { Write("scroll"); }
    void OnSelect(BaseEventData&) override { Write("select"); }
    void OnDeselect(BaseEventData&) override { Write("deselect"); }

private:
    void Write(const std::string& event) {
        // The object's name is read when the event arrives, so a press on an object named Ok is
        // logged as down:Ok.
        if (log) log->push_back(event + ":" + name());
    }
};

// An input module that moves the hover where a test says.
class HoverModule : public BaseInputModule {
public:
    // Reads no input, so the hover stays where MoveTo last put it; the count tells a test how
    // often the module was run.
    void Process() override { ++processed; }
    void MoveTo(PointerEventData& data, GameObject* target) { HandlePointerExitAndEnter(data, target); }
    int processed = 0;
};

// A camera at the origin looking along +Z with an event system, and builders for world-space
// canvases, images and boxes straight ahead of it.
struct UIScene {
    World world;
    Camera* camera = nullptr;
    EventSystem* events = nullptr;
    // Declared after the world and therefore destroyed before it, while the event system it was
    // given still exists.
    std::unique_ptr<PointerEventData> data;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    UIScene() {
        GameObject& eye = world.CreateGameObject("Eye");
        camera = &eye.AddComponent<Camera>();
        // A fixed 100 by 100 rectangle makes the pointer position (50, 50) set below its exact
        // centre, so the ray runs along +Z through x = 0, y = 0 at any distance.
        camera->pixelRect = Rect{0.0f, 0.0f, 100.0f, 100.0f};
        camera->nearClipPlane = 0.01f;
        camera->farClipPlane = 50.0f;
        events = &world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        data = std::make_unique<PointerEventData>(events);
        data->position = Vector2(50.0f, 50.0f);
    }

    // Facing away from the camera, as a menu turned towards the player is.
    GameObject& MakeCanvas(const std::string& name, float distance, int sortingOrder = 0,
                           bool raycaster = true) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(Vector3(0.0f, 0.0f, distance));
        auto& canvas = go.AddComponent<Canvas>();
        canvas.renderMode = RenderMode::WorldSpace;
        canvas.worldCamera = camera;
        canvas.sortingOrder = sortingOrder;
        // Nothing here adds a RectTransform, so this relies on the Canvas bringing one along; the
        // same holds for the Image in MakeImage.
        go.GetComponent<RectTransform>()->sizeDelta = Vector2(4.0f, 4.0f);
        if (raycaster) go.AddComponent<GraphicRaycaster>();
        return go;
    }

    Image& MakeImage(GameObject& parent, const std::string& name, Vector2 size = Vector2(1.0f),
                     Vector3 localPosition = Vector3(0.0f)) {
        GameObject& go = world.CreateGameObject(name, &parent.transform());
        go.transform().SetLocalPosition(localPosition);
        auto& image = go.AddComponent<Image>();
        go.GetComponent<RectTransform>()->sizeDelta = size;
        return image;
    }

    // The cube is centred on the axis, so its near face is half a unit closer than the distance
    // given: at 5 the ray enters it at z = 4.5.
    GameObject& MakeBox(const std::string& name, float distance) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(Vector3(0.0f, 0.0f, distance));
        go.AddComponent<BoxCollider>().SetSize(Vector3(1.0f));
        return go;
    }

    PhysicsRaycaster& CastAtColliders() {
        // Later calls return the raycaster already there, so a test may call this repeatedly
        // without adding a second one to the camera.
        if (auto* existing = camera->GetComponent<PhysicsRaycaster>()) return *existing;
        return camera->gameObject().AddComponent<PhysicsRaycaster>();
    }

    EventRecorder& Record(GameObject& object) {
        auto& recorder = object.AddComponent<EventRecorder>();
        // Events that reach the object before this assignment are not logged.
        recorder.log = log;
        return recorder;
    }

    std::vector<RaycastResult> Raycast() {
        std::vector<RaycastResult> results;
        // Casts from wherever data points now, so a test aims elsewhere by changing data->position
        // first. The order of the results is the event system's own.
        events->RaycastAll(*data, results);
        return results;
    }

    std::vector<std::string> HitNames() {
        std::vector<std::string> names;
        // A result without an object still gets an entry, so the names line up one to one with the
        // results.
        for (const RaycastResult& r : Raycast())
            names.push_back(r.gameObject ? r.gameObject->name() : "?");
        return names;
    }

    std::vector<std::string> TakeLog() {
        // Copies and then clears in place. Swapping in a new vector instead would leave the
        // recorders writing to the old one.
        std::vector<std::string> out = *log;
        log->clear();
        return out;
    }
};

}  // namespace engine::ui_testing
