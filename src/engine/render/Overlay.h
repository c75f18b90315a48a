#pragma once
#include <string>
#include <vector>

#include "engine/WorldService.h"
#include "engine/render/Rect.h"

namespace engine {

enum class OverlayItemKind { Label, Box };

// One thing the immediate-mode overlay was asked to draw (rect in screen pixels from the top left).
struct OverlayItem {
    OverlayItemKind kind = OverlayItemKind::Label;
    Rect rect;
    std::string text;
};

// The immediate-mode overlay of one world. It keeps what was drawn in the current frame (during
// the components' OnGUI pass) until the next frame begins, so tests read the last frame's list.
class Overlay : public WorldService {
public:
    void Add(OverlayItemKind kind, const Rect& rect, std::string text);
    const std::vector<OverlayItem>& items() const { return drawn; }
    // True when some item of the frame shows exactly this text.
    bool Shows(const std::string& text) const;

    void OnFrameBegin() override { drawn.clear(); }

private:
    std::vector<OverlayItem> drawn;
};

}  // namespace engine
