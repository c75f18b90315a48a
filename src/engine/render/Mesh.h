#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;

// One mesh with the matrix that places it in a combination.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 transform{1.0f};
    int subMeshIndex = 0;
};

// Geometry on the CPU: positions, triangles (three vertex indices each), normals and texture
// coordinates, all in the mesh's own space.
class Mesh {
public:
    explicit Mesh(std::string meshName = "") : name(std::move(meshName)) {}
    static std::shared_ptr<Mesh> Create(std::string name = "");

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    Bounds bounds() const;
    void Clear();

    // Replaces this mesh with the given meshes merged into one, each moved by its matrix (normals
    // by the matrix's rotation and scale). Entries without a mesh are skipped with a warning.
    // Normals and texture coordinates are kept only when every merged mesh has them.
    void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                       bool useMatrices = true);
};

}  // namespace engine
