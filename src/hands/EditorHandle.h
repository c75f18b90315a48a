#pragma once
#include "engine/Component.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace Torvik {

// A marker put on a joint by the authoring tools; it has no behaviour of its own.
class EditorHandle : public engine::Behaviour {
public:
    bool ShowTransformName = false;
    float Radius = 0.000875f;
    engine::Color BaseColor{255.0f, 255.0f, 255.0f, 0.1f};

    // Destroys at once every marker on the object and below it (inactive ones too).
    static void DestroyAllUnder(engine::GameObject& root);
};

}  // namespace Torvik
