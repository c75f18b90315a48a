#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/Debug.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string meshName) {
    return std::make_shared<Mesh>(std::move(meshName));
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds();
    Bounds b(vertices.front(), Vector3(0.0f));
    for (const Vector3& v : vertices)
        b.Encapsulate(v);
    return b;
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool /*mergeSubMeshes*/,
                         bool useMatrices) {
    std::vector<const CombineInstance*> parts;
    for (size_t i = 0; i < combine.size(); ++i) {
        if (!combine[i].mesh) {
            Debug::LogWarning("Combine mesh instance " + std::to_string(i) + " has no mesh and was skipped");
            continue;
        }
        parts.push_back(&combine[i]);
    }
    bool allNormals = !parts.empty(), allUv = !parts.empty();
    for (const CombineInstance* part : parts) {
        const Mesh& m = *part->mesh;
        allNormals = allNormals && m.normals.size() == m.vertices.size();
        allUv = allUv && m.uv.size() == m.vertices.size();
    }

    Mesh merged(name);
    for (const CombineInstance* part : parts) {
        const Mesh& m = *part->mesh;
        Matrix4x4 matrix = useMatrices ? part->transform : Matrix4x4(1.0f);
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(matrix));
        int offset = merged.vertexCount();
        for (const Vector3& v : m.vertices)
            merged.vertices.push_back(Vector3(matrix * Vector4(v, 1.0f)));
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const int* corner = &m.triangles[t];
            bool valid = true;
            for (int k = 0; k < 3; ++k)
                valid = valid && corner[k] >= 0 && corner[k] < m.vertexCount();
            if (!valid) {
                Debug::LogWarning("Mesh \"" + m.name +
                                  "\" has a triangle index out of range; the triangle was dropped");
                continue;
            }
            for (int k = 0; k < 3; ++k)
                merged.triangles.push_back(corner[k] + offset);
        }
        if (allNormals)
            for (const Vector3& n : m.normals)
                merged.normals.push_back(Normalized(normalMatrix * n));
        if (allUv) merged.uv.insert(merged.uv.end(), m.uv.begin(), m.uv.end());
    }
    vertices = std::move(merged.vertices);
    triangles = std::move(merged.triangles);
    normals = std::move(merged.normals);
    uv = std::move(merged.uv);
}

}  // namespace engine
