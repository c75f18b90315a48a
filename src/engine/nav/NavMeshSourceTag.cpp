#include "engine/nav/NavMeshSourceTag.h"

#include "engine/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// The service must exist by the end of a scene load to hear about it and bake.
void NavMeshSourceTag::Awake() {
    gameObject().world().Service<NavMesh>();
}

}  // namespace engine
