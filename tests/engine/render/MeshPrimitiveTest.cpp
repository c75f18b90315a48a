/*
 * Builds each primitive mesh and checks its arrays, bounds, normals and triangle winding, then
 * checks when a mesh's version changes. One parameterised test covers all the shapes. Each case
 * supplies a factory, the expected bounds and volume, and a core function that tells which way is
 * outwards at a given point. Array sizes and indices are asserted first, because the later loops
 * index the arrays without checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/render/Mesh.h"
#include "support/CaseNames.h"

namespace engine {
namespace {

struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 extents;  // half sizes of the bounds
    float volume;     // of the ideal solid; 0 for an open surface
    float volumeTolerance;
    // The nearest point of the solid's core (a point or a segment) to a surface point, from which
    // its normal must point away.
    std::function<Vector3(const Vector3&)> core;
    friend void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
};

Vector3 Origin(const Vector3&) {
    return Vector3(0.0f);
}

Vector3 OnAxis(const Vector3& p, float halfLength) {
    return Vector3(0.0f, std::clamp(p.y, -halfLength, halfLength), 0.0f);
}

// The solid's volume by the divergence theorem: positive only when every triangle faces outwards.
float SignedVolume(const Mesh& mesh) {
    double volume = 0.0;
    // Writing the bound as t + 2 keeps an empty list from wrapping round, as size() - 2 would in
    // unsigned arithmetic.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector3& a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
        const Vector3& b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
        const Vector3& c = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
        // Each triangle forms a tetrahedron with the origin, signed by its winding. For a cube of
        // side 2 each of the 12 triangles has area 2 at distance 1, so it adds 2/3 and the sum is
        // 8.
        volume += Dot(a, Cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

class MeshPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshPrimitiveTest, IsAWellFormedSolidFacingOutwards) {
    const auto mesh = GetParam().make();
    ASSERT_GT(mesh->vertexCount(), 0);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->triangles.size() % 3, 0u);
    for (int index : mesh->triangles)
        ASSERT_TRUE(index >= 0 && index < mesh->vertexCount());

    const Bounds bounds = mesh->bounds();
    EXPECT_NEAR(glm::length(bounds.center), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(bounds.extents() - GetParam().extents), 0.0f, 1e-4f);

    for (int i = 0; i < mesh->vertexCount(); ++i) {
        const Vector3& p = mesh->vertices[static_cast<size_t>(i)];
        const Vector3& n = mesh->normals[static_cast<size_t>(i)];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << i;
        // On a cylinder's flat ends the offset from the axis is at right angles to the normal and
        // the product is 0, so the test accepts zero and a little rounding below it.
        EXPECT_GE(Dot(n, p - GetParam().core(p)), -1e-5f) << "normal " << i << " points inwards";
    }
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        const Vector3& a = mesh->vertices[static_cast<size_t>(mesh->triangles[t])];
        const Vector3& b = mesh->vertices[static_cast<size_t>(mesh->triangles[t + 1])];
        const Vector3& c = mesh->vertices[static_cast<size_t>(mesh->triangles[t + 2])];
        EXPECT_GT(glm::length(Cross(b - a, c - a)), 0.0f) << "degenerate triangle " << t / 3;
    }
    // An open surface encloses nothing, so the quad's volume of 0 skips this check.
    if (GetParam().volume > 0.0f) {
        EXPECT_NEAR(SignedVolume(*mesh), GetParam().volume, GetParam().volumeTolerance);
    }
}

const float kPi = PI;

// Flat facets hold less than the ideal solid, hence the wider tolerances for round shapes: a
// cylinder of volume 1.571 compares with about 1.553 for an inscribed prism of 24 sides. The
// quad's core lies one unit behind each point in z, which requires its normals to face minus z.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshPrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"cube", [] { return Mesh::Cube(2.0f); }, Vector3(1.0f), 8.0f, 1e-4f, Origin},
        PrimitiveCase{"sphere", [] { return Mesh::Sphere(0.5f, 24, 16); }, Vector3(0.5f),
                      4.0f / 3.0f * kPi * 0.125f, 0.02f, Origin},
        PrimitiveCase{"capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 24, 16); }, Vector3(0.5f, 1.0f, 0.5f),
                      kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f, 0.03f,
                      [](const Vector3& p) { return OnAxis(p, 0.5f); }},
        PrimitiveCase{"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 24); }, Vector3(0.5f, 1.0f, 0.5f),
                      kPi * 0.25f * 2.0f, 0.03f, [](const Vector3& p) { return OnAxis(p, 1.0f); }},
        PrimitiveCase{"quad", [] { return Mesh::Quad(2.0f); }, Vector3(1.0f, 1.0f, 0.0f), 0.0f, 0.0f,
                      [](const Vector3& p) { return p + Vector3(0.0f, 0.0f, 1.0f); }}),
    testsupport::CaseName{});

TEST(MeshPrimitives, TheQuadFacesMinusZ) {
    const auto quad = Mesh::Quad();
    ASSERT_EQ(quad->triangles.size(), 6u);
    const Vector3 a = quad->vertices[static_cast<size_t>(quad->triangles[0])];
    const Vector3 b = quad->vertices[static_cast<size_t>(quad->triangles[1])];
    const Vector3 c = quad->vertices[static_cast<size_t>(quad->triangles[2])];
    EXPECT_LT(Cross(b - a, c - a).z, 0.0f);
}

TEST(MeshVersion, EveryOperationAndAMarkChangesIt) {
    auto mesh = Mesh::Cube();
    uint64_t last = mesh->version();
    // Each call also stores the version it saw, so it reports changes since the previous call and
    // not since the start.
    const auto changed = [&] {
        const bool moved = mesh->version() != last;
        last = mesh->version();
        return moved;
    };
    mesh->vertices[0].x = 3.0f;
    EXPECT_FALSE(changed());  // writing the arrays is not seen until marked
    mesh->MarkModified();
    EXPECT_TRUE(changed());
    mesh->CombineMeshes({CombineInstance{Mesh::Quad()}});
    EXPECT_TRUE(changed());
    mesh->Clear();
    EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace engine
