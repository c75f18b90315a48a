/*
 * Fills an input field with the stored height text on waking, or clears the field when no such
 * text is stored.
 */
#include "session/UseSettings.h"

#include "engine/PlayerPrefs.h"
#include "engine/World.h"

namespace game {

void UseSettings::Awake() {
    engine::InputField* field = inputField.get();
    if (!field) return;
    field->SetText(engine::PlayerPrefs::HasKey("userheight") ? engine::PlayerPrefs::GetString("userheight")
                                                             : "");
}

void UseSettings::OnCopied(engine::CopyMap& map) {
    map.Remap(inputField);
}

}  // namespace game
