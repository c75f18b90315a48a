#pragma once
#include "engine/Component.h"
#include "engine/render/Color.h"

namespace engine {

// A light source as data.
class Light : public Component {
public:
    float intensity = 1.0f;
    Color color = Colors::white;
    float range = 10.0f;
};

}  // namespace engine
