/*
 * Translates SDL key symbols and mouse buttons into the engine's own codes with two stateless
 * functions. Letters and digits go by their offset in a range, other keys by a switch, and
 * whatever is not listed becomes KeyCode::None or -1.
 */
#include "engine/window/KeyMap.h"

#include <SDL.h>

namespace engine {

KeyCode KeyFromWindowSymbol(int32_t symbol) {
    // SDL's letter symbols are consecutive, so SDLK_c, two after SDLK_a, becomes KeyCode::A + 2.
    // This needs A to Z to be consecutive in KeyCode too, and the digits below need the same from
    // Alpha0.
    if (symbol >= SDLK_a && symbol <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (symbol - SDLK_a));
    if (symbol >= SDLK_0 && symbol <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (symbol - SDLK_0));
    switch (symbol) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        // Both Enter keys give Return, so callers cannot tell the keypad's one apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

int MouseButtonFromWindowButton(int button) {
    // SDL numbers the middle button before the right one while the engine puts right at 1, so
    // subtracting one would swap them.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace engine
