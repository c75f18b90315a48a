#include "session/SaveSettings.h"

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace game {

void SaveSettings::SaveAndGo() {
    engine::InputField* field = inputField.get();
    if (!field) return;
    const std::string height = field->text();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("userheight", height);
    // A failed save has logged its error; the value stays pending for the next save.
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene("002 Demo2 - scene");
}

void SaveSettings::OnCopied(engine::CopyMap& map) {
    map.Remap(inputField);
}

}  // namespace game
