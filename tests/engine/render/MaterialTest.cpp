/*
 * Checks material properties and the rule by which renderers share a material until one asks for
 * its own. Calling material() or materials() swaps in copies, which the shared getters then return
 * as well, while assigning shared materials replaces those copies. The fixture gives its renderers
 * one common material, so a change leaking from one to another would show.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(Material, NamedPropertiesAndTheMainColour) {
    auto m = Material::Create("Liquid");
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_EQ(m->color(), Colors::white);
    EXPECT_FALSE(m->HasProperty("_WobbleX"));
    // Reading a property that was never set gives 0 instead of failing.
    EXPECT_FLOAT_EQ(m->GetFloat("_WobbleX"), 0.0f);
    m->SetFloat("_WobbleX", 0.25f);
    m->SetColor(Colors::red);
    EXPECT_TRUE(m->HasProperty("_WobbleX"));
    EXPECT_FLOAT_EQ(m->GetFloat("_WobbleX"), 0.25f);
    EXPECT_EQ(m->GetColor("_Color"), Colors::red);
}

struct RendererFixture : ::testing::Test {
    World world;
    std::shared_ptr<Material> shared = Material::Create("Metal");
    MeshRenderer& MakeRenderer(const char* name) {
        auto& r = world.CreateGameObject(name).AddComponent<MeshRenderer>();
        r.SetSharedMaterial(shared);
        return r;
    }
};

TEST_F(RendererFixture, TheInstanceIsACopyMadeOnFirstAccessAndLeavesTheSharedOneAlone) {
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");
    auto instance = a.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->name, "Metal (Instance)");
    EXPECT_EQ(a.material(), instance);  // made once
    EXPECT_EQ(a.sharedMaterial(), instance);
    instance->SetColor(Colors::green);
    EXPECT_EQ(shared->color(), Colors::white);
    EXPECT_EQ(b.sharedMaterial(), shared);
    // The property is set after the copy was made, so the instance still reads 0, while B, which
    // holds the shared object itself, sees 2.
    shared->SetFloat("_Glow", 2.0f);
    EXPECT_FLOAT_EQ(b.sharedMaterial()->GetFloat("_Glow"), 2.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat("_Glow"), 0.0f);
}

TEST_F(RendererFixture, AssigningASharedMaterialAgainDropsTheInstance) {
    MeshRenderer& r = MakeRenderer("A");
    auto first = r.material();
    r.SetSharedMaterial(shared);
    auto second = r.material();
    // The first instance is still held by its pointer here, so a new one cannot reuse its address
    // and the comparison is meaningful.
    EXPECT_NE(second, first);
    EXPECT_NE(second, shared);
}

TEST_F(RendererFixture, MaterialArraysAndACopiedRendererMakesItsOwnInstance) {
    MeshRenderer& r = MakeRenderer("A");
    auto other = Material::Create("Glass");
    r.SetSharedMaterials({shared, other});
    auto instances = r.materials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[1], other);
    EXPECT_EQ(r.sharedMaterials()[1], instances[1]);

    GameObject& copy = world.Instantiate(r.gameObject());
    auto* copied = copy.GetComponent<MeshRenderer>();
    // The copied renderer starts out sharing the source's instance and makes a copy of its own
    // when material() is called on it.
    EXPECT_EQ(copied->sharedMaterial(), instances[0]);
    EXPECT_NE(copied->material(), instances[0]);
}

TEST_F(RendererFixture, ARendererWithoutMaterialsHandsOutNone) {
    auto& r = world.CreateGameObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_TRUE(r.materials().empty());
}

TEST_F(RendererFixture, VisibilityNeedsTheFlagAnEnabledRendererAndAnActiveObject) {
    MeshRenderer& r = MakeRenderer("A");
    EXPECT_TRUE(r.isVisible());
    r.SetVisible(false);
    EXPECT_FALSE(r.isVisible());
    r.SetVisible(true);
    r.SetEnabled(false);
    EXPECT_FALSE(r.isVisible());
    // The renderer is enabled again first, so that the inactive object is the one remaining reason
    // for it to be invisible.
    r.SetEnabled(true);
    r.gameObject().SetActive(false);
    EXPECT_FALSE(r.isVisible());
}

}  // namespace
