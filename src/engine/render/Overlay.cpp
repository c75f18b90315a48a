/*
 * Appends items to the frame's list in call order and searches it for an exact text match,
 * whatever the item's kind.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

namespace engine {

void Overlay::Add(OverlayItemKind kind, const Rect& rect, std::string text) {
    drawn.push_back(OverlayItem{kind, rect, std::move(text)});
}

bool Overlay::Shows(const std::string& text) const {
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const OverlayItem& item) { return item.text == text; });
}

}  // namespace engine
