#pragma once
#include <string>

#include "engine/render/Rect.h"

namespace engine {

// Immediate-mode drawing for OnGUI, recorded into the current world's Overlay.
class GUI {
public:
    static void Label(const Rect& position, const std::string& text);
    static void Box(const Rect& position, const std::string& text);
};

}  // namespace engine
