/*
 * Records labels and boxes as items in the current world's Overlay service, passing on rectangle
 * and text without drawing anything here.
 */
#include "engine/render/GUI.h"

#include "engine/World.h"
#include "engine/render/Overlay.h"

namespace engine {

void GUI::Label(const Rect& position, const std::string& text) {
    World::Current().Service<Overlay>().Add(OverlayItemKind::Label, position, text);
}

void GUI::Box(const Rect& position, const std::string& text) {
    World::Current().Service<Overlay>().Add(OverlayItemKind::Box, position, text);
}

}  // namespace engine
