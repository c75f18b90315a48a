#pragma once
#include "engine/Component.h"

namespace engine {

enum class NavMeshArea { Walkable, NotWalkable };

// Marks the colliders of its object for the nav mesh bake: walkable floors, or obstacles carved
// out of the walkable area. Only objects marked static are baked; others are left out.
class NavMeshSourceTag : public Component {
public:
    NavMeshArea area = NavMeshArea::Walkable;

    void Awake() override;
};

}  // namespace engine
