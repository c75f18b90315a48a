#pragma once
#include "engine/Component.h"

namespace engine {

// Opacity and interaction switches for a UI element and everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups further up do not apply below this one.
    bool ignoreParentGroups = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
