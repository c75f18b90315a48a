#include "scenes/UISetup.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIPointer.h"
#include "ui/VRUISystem.h"

namespace game {
namespace {
constexpr float kCursorSize = 0.02f;  // metres at the scale factor 1
constexpr float kLineWidth = 0.005f;
}  // namespace

void RegisterUITemplates() {
    engine::Resources::Register(kUICursorTemplate, [](engine::World& world) -> engine::GameObject& {
        engine::GameObject& cursor = world.CreateGameObject(kUICursorTemplate);
        cursor.AddComponent<engine::MeshRenderer>();
        cursor.transform().SetLocalScale(engine::Vector3(kCursorSize, kCursorSize, kCursorSize));
        return cursor;
    });
}

Torvik::VRUISystem& AddEventSystem(engine::World& world, Torvik::ControllerHand hand) {
    engine::GameObject& object = world.CreateGameObject("EventSystem");
    object.AddComponent<engine::EventSystem>();
    auto& ui = object.AddComponent<Torvik::VRUISystem>();
    ui.SelectedHand = hand;
    return ui;
}

Torvik::UIPointer& AddUIPointer(engine::World& world, engine::GameObject& handAnchor,
                                Torvik::ControllerHand side) {
    if (!engine::Resources::IsRegistered(kUICursorTemplate)) RegisterUITemplates();
    engine::GameObject& object = world.CreateGameObject("UIPointer", &handAnchor.transform());
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.startWidth = line.endWidth = kLineWidth;
    auto& pointer = object.AddComponent<Torvik::UIPointer>();
    pointer.ControllerSide = side;
    pointer.cursor = engine::Resources::Load(kUICursorTemplate);
    pointer.lineRenderer = &line;
    return pointer;
}

engine::GameObject& AddUIElement(engine::World& world, engine::GameObject& parent, const std::string& name,
                                 engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& element = world.CreateGameObject(name, &parent.transform());
    engine::RectTransform& rect = engine::RectTransform::Ensure(element);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    element.transform().SetLocalPosition(engine::Vector3(position, 0.0f));
    return element;
}

engine::Button& AddUIButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& label, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& object = AddUIElement(world, parent, name, size, position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& text =
        AddUIElement(world, object, "Label", size, engine::Vector2(0.0f)).AddComponent<engine::Text>();
    text.text = label;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // The button's image takes the pointer's rays; the label only shows.
    text.raycastTarget = false;
    return button;
}

}  // namespace game
