#pragma once
#include <cstdint>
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
// coordinates, all in the mesh's own space. Its version changes with every operation on it, so a
// drawing service knows when to upload it again; code that writes the arrays itself calls
// MarkModified().
class Mesh {
public:
    explicit Mesh(std::string meshName = "") : name(std::move(meshName)) {}
    static std::shared_ptr<Mesh> Create(std::string name = "");

    // Primitives centred on the origin, with outward normals and counter-clockwise triangles seen
    // from outside: a cube of edge `size`; a sphere and a capsule (along y, `height` end to end) of
    // radius `radius`; a cylinder along y with caps; a quad of `size` in the xy plane facing -z.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                         int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    Bounds bounds() const;
    void Clear();
    void MarkModified() { ++changes; }
    uint64_t version() const { return changes; }

    // Replaces this mesh with the given meshes merged into one, each moved by its matrix (normals
    // by the matrix's rotation and scale). Entries without a mesh are skipped with a warning.
    // Normals and texture coordinates are kept only when every merged mesh has them.
    void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                       bool useMatrices = true);

private:
    uint64_t changes = 0;
};

}  // namespace engine
