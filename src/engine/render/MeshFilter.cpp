/*
 * Makes a private mesh on first access, treating the filter as owner while sharedMesh and ownMesh
 * point to the same object.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (sharedMesh && sharedMesh == ownMesh) return ownMesh;
    ownMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : Mesh::Create();
    if (sharedMesh) ownMesh->name = sharedMesh->name + " Instance";
    sharedMesh = ownMesh;
    return ownMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> value) {
    sharedMesh = std::move(value);
    ownMesh = sharedMesh;
}

void MeshFilter::OnCopied(CopyMap& /*map*/) {
    // With no own mesh, the next mesh() call makes a fresh one.
    ownMesh.reset();
}

}  // namespace engine
