#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// How a canvas maps UI units to pixels; on a world-space canvas `dynamicPixelsPerUnit` sets the
// sharpness (and so the drawn size) of its text.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    float dynamicPixelsPerUnit = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
};

}  // namespace engine
