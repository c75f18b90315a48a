#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture of the UI; a filled image shows the part `fillAmount` (0..1) of its sprite (bars).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::string sprite;
    Type type = Type::Simple;

    float fillAmount() const { return fill; }
    // Clamped to 0..1; a value that is not a number gives 0.
    void SetFillAmount(float value);

private:
    float fill = 1.0f;
};

}  // namespace engine
