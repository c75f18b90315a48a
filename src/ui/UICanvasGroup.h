#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Torvik {

// Shows one of several canvases (menu pages); scene buttons call ActivateCanvas.
class UICanvasGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CanvasObjects;

    // Switches the entry at `index` on and every other existing entry off.
    void ActivateCanvas(int index);

    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
