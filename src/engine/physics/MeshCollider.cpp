/*
 * Turns vertex and index lists into a Bullet collision shape. SetMesh filters its input so that
 * the stored triangles only refer to stored vertices, and CreateCollisionShape relies on that when
 * it builds either a convex hull or a triangle mesh at the given scale. A hull takes its own copy
 * of the points, but a triangle mesh reads memory kept in triangleData, which therefore has to
 * live as long as that shape.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/Debug.h"
#include "engine/physics/PhysicsChecks.h"

namespace engine {
using namespace physics_detail;

// The scaled copy of the mesh that a Bullet triangle mesh points into.
struct MeshCollider::TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// triangleData is not copied, because it backs the shape built by the other collider.
MeshCollider& MeshCollider::operator=(const MeshCollider& other) {
    Collider::operator=(other);
    isConvex = other.isConvex;
    meshVertices = other.meshVertices;
    meshTriangles = other.meshTriangles;
    return *this;
}

void MeshCollider::SetConvex(bool value) {
    isConvex = value;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    size_t before = vertices.size();
    std::erase_if(vertices, [](const Vector3& v) { return !IsFinite(v); });
    if (vertices.size() != before) {
        Debug::LogWarning("Physics: non-finite mesh vertices on " + Describe(*this) + " were dropped");
        // Removing vertex 1 of 4 turns vertex 3 into vertex 2, so old indices would join the wrong
        // points. With no triangles left, the collider is built as a hull.
        triangles.clear();  // indices no longer match
    }
    std::vector<int> kept;
    kept.reserve(triangles.size());
    // Leftover indices count as bad: 7 indices give two candidate triangles and one index that is
    // dropped with the warning.
    bool dropped = triangles.size() % 3 != 0;
    // Writing the bound as i + 2 avoids the unsigned wraparound that size() - 2 would give on an
    // empty list.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            ok = ok && triangles[i + k] >= 0 && static_cast<size_t>(triangles[i + k]) < vertices.size();
        if (!ok) {
            dropped = true;
            continue;
        }
        kept.insert(kept.end(), triangles.begin() + static_cast<long>(i),
                    triangles.begin() + static_cast<long>(i) + 3);
    }
    if (dropped) Debug::LogWarning("Physics: bad mesh triangles on " + Describe(*this) + " were dropped");
    meshVertices = std::move(vertices);
    meshTriangles = std::move(kept);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateCollisionShape(const Vector3& lossyScale) const {
    if (meshVertices.empty()) return nullptr;
    // Without triangles there is no surface to build, so even a non-convex collider gets a hull.
    if (isConvex || meshTriangles.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : meshVertices) {
            Vector3 p = v * lossyScale;
            // Passing false puts off the bounding box update, which is then done once after the
            // loop.
            hull->addPoint(btVector3(p.x, p.y, p.z), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    auto data = std::make_unique<TriangleData>();
    data->vertices.reserve(meshVertices.size() * 3);
    for (const Vector3& v : meshVertices) {
        Vector3 p = v * lossyScale;
        data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
    }
    // Copied so that a later SetMesh cannot change memory the shape is reading. The base pointers
    // below are taken only after both vectors are filled, since growth could move their storage.
    data->indices = meshTriangles;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(meshVertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->array.addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
    // Moving the pointer leaves the TriangleData itself in place, so the address of its array held
    // by the shape stays valid.
    triangleData = std::move(data);
    return shape;
}

}  // namespace engine
