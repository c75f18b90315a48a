/*
 * Assembles world-space UI from engine components: canvases, widgets, labels, a hand's pointer,
 * the event system and a virtual keyboard. Widgets are built on AddUIElement, which makes a sized
 * child of the given parent, and the builders return the new component or object for the caller to
 * wire up. The keyboard joins the pieces: AddPointerCanvas makes its canvas, KeyLayout yields the
 * places, and AddKey turns each place into a button with a fingertip volume. In each widget the
 * root image takes the pointer's rays, while labels and the slider's fill let them pass.
 */
#include "scenes/UISetup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/SceneParts.h"
#include "ui/UIButtonCollider.h"
#include "ui/UIPointer.h"
#include "ui/VRCanvas.h"
#include "ui/VRKeyboard.h"
#include "ui/VRKeyboardKey.h"
#include "ui/VRUISystem.h"

namespace game {
namespace {
constexpr float kCursorSize = 0.02f;  // metres at the scale factor 1
constexpr float kLineWidth = 0.005f;
constexpr float kKeySize = 0.07f;
// Distance between the centres of neighbouring keys: with keys 0.07 wide it leaves a gap of 0.01.
constexpr float kKeyPitch = 0.08f;
constexpr float kKeyDepth = 0.02f;
// Must hold the whole layout: the widest row reaches 0.36 + 0.15 / 2 = 0.435 from the centre,
// within the half width 0.45, and the top row 0.16 + 0.07 / 2 = 0.195, within the half height
// 0.21.
const engine::Vector2 kKeyboardSize(0.9f, 0.42f);

// One key to build: its code, which is also its label, its code under shift, and its centre and
// width in metres from the keyboard's centre.
struct KeyPlace {
    std::string code;
    std::string shifted;
    float x, y, width;
};

std::vector<KeyPlace> KeyLayout() {
    std::vector<KeyPlace> keys;
    // Pairs the two strings by position, so `shifted` needs as many characters as `codes`. `start`
    // is the centre of the first key, not its left edge.
    auto row = [&](const std::string& codes, const std::string& shifted, float y, float start) {
        for (size_t i = 0; i < codes.size(); ++i)
            keys.push_back({std::string(1, codes[i]), std::string(1, shifted[i]),
                            start + static_cast<float>(i) * kKeyPitch, y, kKeySize});
    };
    // Ten keys from -0.36 end at -0.36 + 9 * 0.08 = 0.36, so the row is centred. The shorter rows
    // start further right for the same reason: nine keys from -0.32, seven from -0.24.
    row("1234567890", "!@#$%^&*()", 0.16f, -0.36f);
    row("qwertyuiop", "QWERTYUIOP", 0.08f, -0.36f);
    row("asdfghjkl", "ASDFGHJKL", 0.0f, -0.32f);
    row("zxcvbnm", "ZXCVBNM", -0.08f, -0.24f);
    // The wide keys carry a word as their code and have no shifted one. Shift ends at -0.36 +
    // 0.075 = -0.285 and the z key begins at -0.24 - 0.035 = -0.275, which keeps the usual gap of
    // 0.01; backspace mirrors this on the right.
    keys.push_back({"shift", "", -0.36f, -0.08f, 0.15f});
    keys.push_back({"backspace", "", 0.36f, -0.08f, 0.15f});
    keys.push_back({"space", "", 0.0f, -0.16f, 0.47f});
    keys.push_back({"enter", "", 0.36f, -0.16f, 0.15f});
    return keys;
}

// Builds one key as an ordinary button, so the pointer can click it, then adds the key component
// to the button's object and a trigger volume on a child for the fingertip.
void AddKey(engine::World& world, engine::GameObject& keyboard, const KeyPlace& place) {
    const engine::Vector2 size(place.width, kKeySize);
    auto& button = AddUIButton(world, keyboard, "Key " + place.code, place.code, size,
                               engine::Vector2(place.x, place.y));
    auto& key = button.gameObject().AddComponent<Torvik::VRKeyboardKey>();
    key.Keycode = place.code;
    key.KeycodeShift = place.shifted;
    // The fingertip's volume, in front of the key's face.
    engine::GameObject& sensor = Child(world, button.gameObject(), "Collider");
    // The volume takes the key's own width, so for shift it is 0.15 by 0.07 by 0.02, and it stays
    // clear of its neighbours by the same gap as the faces.
    AddTrigger<engine::BoxCollider>(sensor).SetSize(engine::Vector3(size, kKeyDepth));
    sensor.AddComponent<Torvik::UIButtonCollider>();
}
}  // namespace

void RegisterUITemplates() {
    // What is registered is a recipe, not an object: the lambda captures nothing and builds the
    // cursor in whichever world it is handed.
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
    // Registers the template on first need, so a scene can add a pointer without calling
    // RegisterUITemplates itself.
    if (!engine::Resources::IsRegistered(kUICursorTemplate)) RegisterUITemplates();
    engine::GameObject& object = world.CreateGameObject("UIPointer", &handAnchor.transform());
    auto& line = object.AddComponent<engine::LineRenderer>();
    // The line's points count in the pointer object's own space. As that object is a child of the
    // hand anchor, the line moves with the hand.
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
    // The position goes to the transform as well as to the rect, with z at 0 so that the element
    // lies in its parent's plane.
    element.transform().SetLocalPosition(engine::Vector3(position, 0.0f));
    return element;
}

engine::Button& AddUIButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& label, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& object = AddUIElement(world, parent, name, size, position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    // The label is a child with the button's full size at offset 0, so centring the text in it
    // centres it on the button.
    auto& text =
        AddUIElement(world, object, "Label", size, engine::Vector2(0.0f)).AddComponent<engine::Text>();
    text.text = label;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // The button's image takes the pointer's rays; the label only shows.
    text.raycastTarget = false;
    return button;
}

engine::Toggle& AddUIToggle(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& label, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& object = AddUIElement(world, parent, name, size, position);
    object.AddComponent<engine::Image>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    AddUILabel(world, object, "Label", label, size, engine::Vector2(0.0f));
    return toggle;
}

engine::Slider& AddUISlider(engine::World& world, engine::GameObject& parent, const std::string& name,
                            engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& object = AddUIElement(world, parent, name, size, position);
    object.AddComponent<engine::Image>();
    auto& slider = object.AddComponent<engine::Slider>();
    // The fill has the slider's size and lies right over its image. It therefore takes no rays,
    // which leaves that image as the one to drag on.
    engine::GameObject& fill = AddUIElement(world, object, "Fill", size, engine::Vector2(0.0f));
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.type = engine::Image::Type::Filled;
    fillImage.raycastTarget = false;
    slider.fillRect = engine::RectTransform::Ensure(fill);
    return slider;
}

engine::GameObject& AddPointerCanvas(engine::World& world, const std::string& name,
                                     const engine::Vector3& position, engine::Vector2 size) {
    // The canvas is made without a parent, so the position is one in the world.
    engine::GameObject& canvas = world.CreateGameObject(name);
    canvas.transform().SetPosition(position);
    canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    engine::RectTransform::Ensure(canvas).sizeDelta = size;
    canvas.AddComponent<engine::GraphicRaycaster>();
    canvas.AddComponent<Torvik::VRCanvas>();
    return canvas;
}

engine::Text& AddUILabel(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const std::string& text, engine::Vector2 size, engine::Vector2 position) {
    auto& label = AddUIElement(world, parent, name, size, position).AddComponent<engine::Text>();
    label.text = text;
    label.raycastTarget = false;
    return label;
}

Torvik::VRKeyboard& AddVirtualKeyboard(engine::World& world, const std::string& name,
                                       const engine::Vector3& position) {
    engine::GameObject& canvas = AddPointerCanvas(world, name, position, kKeyboardSize);
    auto& keyboard = canvas.AddComponent<Torvik::VRKeyboard>();
    keyboard.KeyPressSound = engine::AudioClip::Create("Key Click", 0.05f);
    // The keys become children of the canvas, so the layout's coordinates are relative to its
    // centre and the whole keyboard moves as one.
    for (const KeyPlace& place : KeyLayout())
        AddKey(world, canvas, place);
    // Shown when a text input takes focus.
    canvas.SetActive(false);
    // The component sits on the canvas object that was just hidden, so showing the keyboard means
    // activating that object.
    return keyboard;
}

}  // namespace game
