#pragma once
#include <vector>

#include "engine/nav/NavBakeBox.h"

namespace engine {

class World;
class Collider;

// Gathers the bake geometry of a world: the colliders of active, static objects that carry an
// enabled NavMeshSourceTag. Every collider kind is taken as its oriented box (a mesh by the box
// of its vertices); triggers and switched-off colliders are left out.
class NavMeshSourceCollector {
public:
    static std::vector<NavBakeBox> Collect(const World& world);
    static NavBakeBox BoxOf(const Collider& collider);
};

}  // namespace engine
