#pragma once
#include <string>
#include <string_view>

namespace engine {

// The stored preferences of the current world (its Preferences service), as the game calls them.
// An absent key, or one holding another type, reads as the fallback.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string fallback = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the pending changes. False when they could not be written (the store has logged why);
    // the changes then stay pending.
    static bool Save();
};

}  // namespace engine
