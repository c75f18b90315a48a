#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh an object's renderer draws. `sharedMesh` may be used by many filters; `mesh()`
// hands out the filter's own copy, made on first access.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // The filter's own copy of its mesh (an empty own mesh when it has none).
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> value);

    void OnCopied(CopyMap& map) override;

private:
    std::shared_ptr<Mesh> ownMesh;  // the copy `mesh()` made; stale once sharedMesh is replaced
};

}  // namespace engine
