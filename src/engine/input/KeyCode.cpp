/*
 * Maps key codes to control names and back through one table indexed by the enum value, so the
 * enum and the table must keep the same order.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Relies on Count being the last enumerator. A new key needs its name at the same position in the
// table below: A is 1 and "a" sits at index 1.
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Indexed by KeyCode.
constexpr std::array<std::string_view, kKeyCount> kControlNames{
    "",          "a",         "b",       "c",         "d",         "e",          "f",         "g",
    "h",         "i",         "j",       "k",         "l",         "m",          "n",         "o",
    "p",         "q",         "r",       "s",         "t",         "u",          "v",         "w",
    "x",         "y",         "z",       "0",         "1",         "2",          "3",         "4",
    "5",         "6",         "7",       "8",         "9",         "escape",     "space",     "enter",
    "backspace", "tab",       "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift", "rightShift",
    "leftCtrl",  "rightCtrl", "leftAlt", "rightAlt",
};

// Characters go through unsigned char because tolower is undefined for negative values other than
// EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The range check also covers values cast from arbitrary integers.
std::string_view KeyControlName(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < kKeyCount ? kControlNames[static_cast<size_t>(index)] : std::string_view{};
}

KeyCode KeyFromControlName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    // Starts at 1 to skip the empty name that belongs to None.
    for (int i = 1; i < kKeyCount; ++i)
        if (SameIgnoringCase(kControlNames[static_cast<size_t>(i)], name)) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine
