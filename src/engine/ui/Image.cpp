/*
 * Bounds an image's fill fraction, testing NaN apart because comparisons cannot order it.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

void Image::SetFillAmount(float value) {
    fill = std::isnan(value) ? 0.0f : Clamp01(value);
}

}  // namespace engine
