/*
 * Checks how meshes are combined and how a mesh filter hands out its own copy of a shared mesh.
 * The tests use one small triangle facing plus z, so that moved positions, turned normals and
 * shifted indices can be worked out by hand. A World exists in each test, and its log receives the
 * warnings about skipped parts and triangles.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> Triangle(const char* name) {
    auto m = Mesh::Create(name);
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->triangles = {0, 1, 2};
    m->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m->uv = {{0, 0}, {1, 0}, {0, 1}};
    return m;
}

TEST(Mesh, CombiningMergesVerticesMovedByTheirMatricesWithOffsetTriangles) {
    World world;
    Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0));
    Matrix4x4 turned = glm::mat4_cast(AngleAxis(90.0f, Vec3::up));
    auto combined = Mesh::Create("Combined");
    // The null part adds no vertices, so the second triangle starts at vertex 3 and its indices 0,
    // 1, 2 become 3, 4, 5.
    combined->CombineMeshes({{Triangle("a"), moved}, {nullptr, Matrix4x4(1.0f)}, {Triangle("b"), turned}});

    EXPECT_TRUE(world.log().Contains(LogType::Warning, "Combine mesh instance 1"));
    ASSERT_EQ(combined->vertexCount(), 6);
    EXPECT_EQ(combined->vertices[1], Vector3(11, 0, 0));
    EXPECT_NEAR(combined->vertices[4].z, -1.0f, 1e-5f);  // (1,0,0) turned a quarter about up
    EXPECT_EQ(combined->triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(combined->normals.size(), 6u);
    // Normals turn with the matrix too: (0,0,1) turned a quarter about up becomes (1,0,0).
    EXPECT_NEAR(combined->normals[3].x, 1.0f, 1e-5f);
    EXPECT_EQ(combined->uv.size(), 6u);
    EXPECT_EQ(combined->bounds().max().x, 11.0f);
}

TEST(Mesh, CombiningDropsNormalsSomePartsLackAndTrianglesOutOfRange) {
    World world;
    auto bare = Triangle("bare");
    bare->normals.clear();
    bare->triangles = {0, 1, 7};
    auto combined = Mesh::Create();
    combined->CombineMeshes({{Triangle("a")}, {bare}});
    // The bad triangle goes but its three vertices stay. Normals for half of the vertices would no
    // longer match the vertex array, so they are dropped altogether.
    EXPECT_EQ(combined->vertexCount(), 6);
    EXPECT_EQ(combined->triangles.size(), 3u);
    EXPECT_TRUE(combined->normals.empty());
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "out of range"));
}

TEST(MeshFilter, TheOwnMeshIsACopyOfTheSharedOneMadeOnce) {
    World world;
    auto& go = world.CreateGameObject("Rock");
    auto& filter = go.AddComponent<MeshFilter>();
    auto shared = Triangle("rock");
    filter.sharedMesh = shared;
    auto own = filter.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter.mesh(), own);
    own->vertices[0] = {5, 5, 5};
    EXPECT_EQ(shared->vertices[0], Vector3(0, 0, 0));

    go.transform().SetPosition({0, 0, 3});
    auto& renderer = go.AddComponent<MeshRenderer>();
    Bounds b = renderer.bounds();
    // The vertex moved to z = 5 plus the object's position 3 gives 8. The shared mesh is flat at z
    // = 0 and would give 3, so the bounds come from the filter's own mesh.
    EXPECT_FLOAT_EQ(b.max().z, 8.0f);
    EXPECT_FLOAT_EQ(b.min().z, 3.0f);
}

}  // namespace
