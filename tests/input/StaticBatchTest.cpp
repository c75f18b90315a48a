/*
 * Checks how StaticBatch merges the child meshes under an object into that object's own MeshFilter
 * and switches the merged children off. Build lays out a root with three one-triangle children,
 * adds the component last and steps the world once, so the tests look at a finished merge. The
 * root is moved and turned away from the world origin, which makes a vertex placed in world space
 * differ from the expected root-relative one. The variations are a root with or without its own
 * filter, and a missing material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "input/StaticBatch.h"

namespace Torvik {
namespace {

using engine::Vector3;

// One triangle with a vertex at the mesh's origin.
std::shared_ptr<engine::Mesh> Triangle(const char* name) {
    auto mesh = engine::Mesh::Create(name);
    mesh->vertices = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
    mesh->triangles = {0, 1, 2};
    return mesh;
}

class StaticBatchTest : public ::testing::Test {
protected:
    // The root has to exist first, since its transform is the parent. Vertex 0 of the child's mesh
    // is the zero vector, so after a merge that vertex shows the child's position in the root's
    // space.
    engine::GameObject& Child(const char* name, const Vector3& localPosition) {
        auto& child = world.CreateGameObject(name, &root->transform());
        child.transform().SetLocalPosition(localPosition);
        child.AddComponent<engine::MeshFilter>().sharedMesh = Triangle(name);
        return child;
    }
    void Build(bool rootHasFilter, bool withMaterial = true) {
        world.Build([&] {
            root = &world.CreateGameObject("Batch");
            root->transform().SetPosition(Vector3(10, 0, 0));
            root->transform().SetRotation(engine::Euler(0, 90, 0));
            // The name "own" lets a test tell an untouched filter from one that holds the merged
            // children.
            if (rootHasFilter) root->AddComponent<engine::MeshFilter>().sharedMesh = Triangle("own");
            a = &Child("A", Vector3(0, 0, 1));
            b = &Child("B", Vector3(0, 0, 2));
            c = &Child("C", Vector3(0, 0, 3));
            auto& batch = root->AddComponent<StaticBatch>();
            if (withMaterial) batch.CombineMaterial = material;
        });
        world.Step(0.02f);
    }
    std::shared_ptr<engine::Mesh> Merged() const {
        return root->GetComponent<engine::MeshFilter>()->sharedMesh;
    }

    engine::World world;
    std::shared_ptr<engine::Material> material = engine::Material::Create("Combined");
    engine::GameObject* root = nullptr;
    engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(StaticBatchTest, TheObjectsOwnFilterStaysOutAndReceivesTheMergedChildren) {
    Build(true);
    EXPECT_TRUE(a->activeSelf() == false && b->activeSelf() == false && c->activeSelf() == false);
    auto merged = Merged();
    ASSERT_TRUE(merged);
    // Three children of 3 vertices give 9; with the root's own triangle counted in, it would be
    // 12.
    EXPECT_EQ(merged->vertexCount(), 9);
    EXPECT_EQ(merged->triangles.size(), 9u);
    // Placed relative to the object, whose pose is back where it was.
    EXPECT_NEAR(glm::length(merged->vertices[0] - Vector3(0, 0, 1)), 0.0f, 1e-5f);
    // Children are merged in order, so index 2 x 3 = 6 is the first vertex of C, at local z 3.
    EXPECT_NEAR(glm::length(merged->vertices[6] - Vector3(0, 0, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(root->transform().position() - Vector3(10, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Angle(root->transform().rotation(), engine::Euler(0, 90, 0)), 0.0f, 1e-2f);
    EXPECT_TRUE(root->activeSelf());
    auto* renderer = root->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), material);
}

TEST_F(StaticBatchTest, WithoutAnOwnFilterTheFirstChildStaysOutAndSwitchedOn) {
    Build(false);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    auto merged = Merged();
    ASSERT_TRUE(merged);
    // B and C remain to be merged, 2 x 3 = 6 vertices, and vertex 0 is now B's, at local z 2.
    EXPECT_EQ(merged->vertexCount(), 6);
    EXPECT_NEAR(glm::length(merged->vertices[0] - Vector3(0, 0, 2)), 0.0f, 1e-5f);
}

TEST_F(StaticBatchTest, WithoutAMaterialItLogsAndLeavesEverythingAlone) {
    Build(true, false);
    EXPECT_TRUE(world.log().Contains(
        "No material specified for mesh combine. Forget to assign it in the inspector?"));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(root->GetComponent<engine::MeshRenderer>(), nullptr);
    // The filter still holds the root's own mesh, so the refused merge has replaced nothing.
    EXPECT_EQ(Merged()->name, "own");
}

}  // namespace
}  // namespace Torvik
