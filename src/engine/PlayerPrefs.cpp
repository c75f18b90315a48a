/*
 * Forwards each static call to the store of the current world's Preferences service. The service
 * is looked up again on each call and nothing is cached here, so calls follow whichever world is
 * current. Setters also notify the service of the key they wrote; the deletes change the store
 * only.
 */
#include "engine/PlayerPrefs.h"

#include <utility>

#include "engine/Preferences.h"
#include "engine/World.h"

namespace engine {
namespace {
Preferences& Service() {
    return World::Current().Service<Preferences>();
}
PreferenceStore& Store() {
    return Service().store();
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    // Comes after the store call, so the new value is already set when the notice goes out.
    Service().NotifyWrite(key);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Service().NotifyWrite(key);
}
void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Store().SetString(key, std::move(value));
    Service().NotifyWrite(key);
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
    return Store().GetString(key, std::move(fallback));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

bool PlayerPrefs::Save() {
    return Store().Save();
}

}  // namespace engine
