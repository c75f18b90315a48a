#include "ui/UICanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Torvik {

void UICanvasGroup::ActivateCanvas(int index) {
    for (size_t i = 0; i < CanvasObjects.size(); ++i)
        if (engine::GameObject* canvas = CanvasObjects[i].get())
            canvas->SetActive(static_cast<int>(i) == index);
}

void UICanvasGroup::OnCopied(engine::CopyMap& map) {
    map.Remap(CanvasObjects);
}

}  // namespace Torvik
