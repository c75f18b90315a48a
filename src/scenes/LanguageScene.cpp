/*
 * Builds the language menu: a titled canvas with six buttons, each with its own selector that
 * holds a language's code and number and the scene to go on to.
 */
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "scenes/SetupScenes.h"
#include "scenes/UISetup.h"
#include "session/LanguageSelector.h"

namespace game {
namespace {
using engine::Vector2;
using engine::Vector3;

// Each language's own name on its button, in the order of the language numbers.
constexpr const char* kLanguageNames[] = {"ITALIANO", "ENGLISH", "NORSK", "ESPAÑOL", "FRANÇAIS", "DEUTSCH"};
}  // namespace

void BuildLanguageScene(engine::World& world) {
    world.Build([&] {
        BuildSetupRoom(world);
        engine::GameObject& canvas =
            AddPointerCanvas(world, "LanguageCanvas", Vector3(0.0f, 1.45f, 1.2f), Vector2(1.2f, 0.9f));
        AddUILabel(world, canvas, "Title", "LANGUAGE / LINGUA / SPRÅK / IDIOMA / LANGUE / SPRACHE",
                   Vector2(1.1f, 0.1f), Vector2(0.0f, 0.36f));
        // The id indexes both the codes and the names and is stored as the language number, so the
        // two lists must keep the same order. Id 4 goes to the right column, second row: 4 % 3 =
        // 1, so y = 0.16 - 0.2 = -0.04.
        for (int id = 0; id < 6; ++id) {
            const std::string code = kLanguageCodes[id];
            // Two columns of three.
            const Vector2 at(id < 3 ? -0.28f : 0.28f, 0.16f - 0.2f * static_cast<float>(id % 3));
            auto& button =
                AddUIButton(world, canvas, "Language " + code, kLanguageNames[id], Vector2(0.5f, 0.15f), at);
            // The choice is stored on the button's own object, so one handler serves all the
            // languages.
            auto& selector = button.gameObject().AddComponent<LanguageSelector>();
            selector.languageIdString = code;
            selector.languageIdInt = id;
            selector.sceneToLoad = kSetHeightSceneName;
            button.onClick.AddListener(selector, &LanguageSelector::SelectLanguageAndProceed);
        }
    });
}

}  // namespace game
