#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class Material;
}

namespace Torvik {

// Merges the meshes below its object into one mesh on the object, once, when it starts.
class StaticBatch : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> CombineMaterial;

    void Start() override;

private:
    void CombineChildMeshes();
};

}  // namespace Torvik
