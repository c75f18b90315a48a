#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A collider from CPU mesh data: a convex hull of the vertices, or (not convex) the triangle mesh
// itself, which only static colliders and kinematic bodies can use.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    MeshCollider& operator=(const MeshCollider& other);

    bool convex() const { return isConvex; }
    void SetConvex(bool value);
    // Triangles are index triples into vertices; bad indices are dropped with a warning.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return meshVertices; }
    const std::vector<int>& triangles() const { return meshTriangles; }

protected:
    std::unique_ptr<btCollisionShape> CreateCollisionShape(const Vector3& lossyScale) const override;
    bool supportsDynamicBody() const override { return isConvex; }

private:
    struct TriangleData;

    bool isConvex = false;
    std::vector<Vector3> meshVertices;
    std::vector<int> meshTriangles;
    mutable std::unique_ptr<TriangleData> triangleData;  // what Bullet's triangle mesh points into
};

}  // namespace engine
