#pragma once
#include <cstdint>

#include "engine/input/KeyCode.h"

namespace engine {

// The engine key of a window-system key symbol (an SDL key code); None for keys the engine has no
// code for.
KeyCode KeyFromWindowSymbol(int32_t symbol);
// The engine's mouse button index (0 left, 1 right, 2 middle) of a window-system button, or -1.
int MouseButtonFromWindowButton(int button);

}  // namespace engine
