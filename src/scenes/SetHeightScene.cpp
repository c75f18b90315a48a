#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/SetupScenes.h"
#include "scenes/UISetup.h"
#include "session/HeightInputManager.h"
#include "session/HeightSceneSetup.h"
#include "ui/VRKeyboard.h"
#include "ui/VRTextInput.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;

// In the order of the language numbers: it, en, no, es, fr, de.
const std::vector<std::string> kConfirmLabels{"CONFERMA",  "CONFIRM", "BEKREFT",
                                              "CONFIRMAR", "VALIDER", "BESTÄTIGEN"};
const std::vector<std::string> kTooltips{
    "Inserisci la tua altezza in centimetri", "Type your height in centimetres",
    "Skriv inn høyden din i centimeter",      "Escribe tu altura en centímetros",
    "Saisis ta taille en centimètres",        "Gib deine Größe in Zentimetern ein"};
const std::vector<std::string> kErrors{"Altezza non valida (1-300 cm)", "Invalid height (1-300 cm)",
                                       "Ugyldig høyde (1-300 cm)",      "Altura no válida (1-300 cm)",
                                       "Taille invalide (1-300 cm)",    "Ungültige Größe (1-300 cm)"};
constexpr float kWelcomeSeconds = 3.0f;

engine::InputField& AddHeightField(World& world, GameObject& canvas, Torvik::VRKeyboard& keyboard) {
    GameObject& object =
        AddUIElement(world, canvas, "HeightField", Vector2(0.6f, 0.12f), Vector2(0.0f, 0.15f));
    object.AddComponent<engine::Image>();
    auto& field = object.AddComponent<engine::InputField>();
    field.characterLimit = 3;
    field.textComponent = &AddUILabel(world, object, "Text", "", Vector2(0.58f, 0.1f), Vector2(0.0f));
    object.AddComponent<Torvik::VRTextInput>().AttachedKeyboard = &keyboard;
    return field;
}

void BuildHeightForm(World& world) {
    Torvik::VRKeyboard& keyboard = AddVirtualKeyboard(world, kHeightKeyboardName, Vector3(0.0f, 1.0f, 0.5f));
    GameObject& canvas =
        AddPointerCanvas(world, "HeightCanvas", Vector3(0.0f, 1.45f, 1.2f), Vector2(1.2f, 0.9f));
    GameObject& object = world.CreateGameObject("HeightSetup");
    auto& setup = object.AddComponent<HeightSceneSetup>();
    auto& voice = object.AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    setup.audioSource = &voice;
    for (const char* code : kLanguageCodes)
        setup.languageWelcomeClips.push_back(
            engine::AudioClip::Create(std::string("Welcome ") + code, kWelcomeSeconds));
    setup.languageButtonLabels = kConfirmLabels;
    setup.languageTooltips = kTooltips;
    setup.languageErrorMessages = kErrors;
    setup.tooltipText =
        &AddUILabel(world, canvas, "TooltipText", "", Vector2(1.1f, 0.1f), Vector2(0.0f, 0.33f));
    setup.heightInputField = &AddHeightField(world, canvas, keyboard);
    auto& confirm =
        AddUIButton(world, canvas, "ConfirmButton", "OK", Vector2(0.4f, 0.12f), Vector2(0.0f, -0.05f));
    setup.actionButtonText =
        confirm.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    confirm.onClick.AddListener(setup, &HeightSceneSetup::ValidateAndLoadDemo);
    setup.errorText = &AddUILabel(world, canvas, "ErrorText", "", Vector2(1.1f, 0.1f), Vector2(0.0f, -0.22f));
}

// The keypad: a display, the digits, delete and OK, on a canvas to the player's left.
void BuildKeypad(World& world) {
    GameObject& canvas =
        AddPointerCanvas(world, kKeypadName, Vector3(-0.9f, 1.3f, 0.9f), Vector2(0.5f, 0.7f));
    canvas.transform().SetRotation(engine::Euler(0.0f, -45.0f, 0.0f));
    auto& keypad = canvas.AddComponent<HeightInputManager>();
    keypad.displayLabel =
        &AddUILabel(world, canvas, "Display", "", Vector2(0.4f, 0.1f), Vector2(0.0f, 0.28f));
    const Vector2 keySize(0.12f, 0.1f);
    auto at = [](int column, int row) {
        return Vector2(-0.15f + 0.15f * static_cast<float>(column), 0.14f - 0.13f * static_cast<float>(row));
    };
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string text = std::to_string(digit);
        auto& key =
            AddUIButton(world, canvas, "Digit " + text, text, keySize, at((digit - 1) % 3, (digit - 1) / 3));
        key.onClick.AddListener(keypad, [text](HeightInputManager& k) { k.AddNumber(text); });
    }
    auto& zero = AddUIButton(world, canvas, "Digit 0", "0", keySize, at(1, 3));
    zero.onClick.AddListener(keypad, [](HeightInputManager& k) { k.AddNumber("0"); });
    AddUIButton(world, canvas, "Delete", "DEL", keySize, at(0, 3))
        .onClick.AddListener(keypad, &HeightInputManager::DeleteLast);
    AddUIButton(world, canvas, "OK", "OK", keySize, at(2, 3))
        .onClick.AddListener(keypad, &HeightInputManager::SaveAndContinue);
}
}  // namespace

void BuildSetHeightScene(World& world) {
    world.Build([&] {
        BuildSetupRoom(world);
        BuildHeightForm(world);
        BuildKeypad(world);
    });
}

}  // namespace game
