/*
 * Checks three helper components in small worlds built fresh for each test. The position limiter
 * and the centre-of-mass setter act during World::Step, so their tests add the component, fill in
 * its fields and then step before looking at the result. The scale fixer is called directly
 * through MakeUniform and its effects are checked straight afterwards, with no step between.
 * MassScene and MakeScaled build the starting objects, and ExpectVector compares the resulting
 * vectors axis by axis.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "controls/ConstrainLocalPosition.h"
#include "controls/CustomCenterOfMass.h"
#include "controls/FixNonUniformScale.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off and float rounding from the transform maths does not count.
void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct ConstrainCase {
    const char* name;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name in
    // failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const ConstrainCase& c, std::ostream* os) { *os << c.name; }
    Vector3 start;
    bool x, y, z;
    Vector3 expected;
};

class ConstrainLocalPositionTest : public ::testing::TestWithParam<ConstrainCase> {};

// The parent sits at x = 5 so that local and world positions differ. In the case that starts at
// local x = 1.5 the handle is at world x = 6.5; clamping the world value to 1 would leave local x
// at -4 instead of the expected 1. A single step has to be enough, because the result is read
// right after it.
TEST_P(ConstrainLocalPositionTest, ClampsTheConstrainedAxesInTheSameFrame) {
    const ConstrainCase& c = GetParam();
    engine::World world;
    GameObject& parent = world.CreateGameObject("Parent");
    parent.transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    GameObject& handle = world.CreateGameObject("Handle", &parent.transform());
    handle.transform().SetLocalPosition(c.start);
    auto& constrain = handle.AddComponent<ConstrainLocalPosition>();
    constrain.ConstrainLocalX = c.x;
    constrain.ConstrainLocalY = c.y;
    constrain.ConstrainLocalZ = c.z;
    // Just the z range is set here. The x and y cases rely on the component's default limits,
    // which they expect to include a maximum of 1 for x and a minimum of -1 for y, so changing
    // those defaults breaks them.
    constrain.LocalZMin = 0.0f;
    constrain.LocalZMax = 0.5f;
    world.Step(kFrame);
    ExpectVector(handle.transform().localPosition(), c.expected);
}

// The z cases use the 0 to 0.5 range set in the test: -0.2 rises to 0 and 0.7 drops to 0.5. Values
// far outside the limits on unconstrained axes, such as 4 and -4, must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Axes, ConstrainLocalPositionTest,
                         ::testing::Values(ConstrainCase{"inside every range", Vector3(0.5f, -0.5f, 0.25f),
                                                         true, true, true, Vector3(0.5f, -0.5f, 0.25f)},
                                           ConstrainCase{"x above its maximum", Vector3(1.5f, 0.0f, 0.0f),
                                                         true, false, false, Vector3(1.0f, 0.0f, 0.0f)},
                                           ConstrainCase{"y below its minimum", Vector3(0.0f, -3.0f, 0.0f),
                                                         false, true, false, Vector3(0.0f, -1.0f, 0.0f)},
                                           ConstrainCase{"z against its own range",
                                                         Vector3(0.0f, 0.0f, -0.2f), false, false, true,
                                                         Vector3(0.0f, 0.0f, 0.0f)},
                                           ConstrainCase{"free axes left alone", Vector3(4.0f, -4.0f, 0.7f),
                                                         false, false, true, Vector3(4.0f, -4.0f, 0.5f)},
                                           ConstrainCase{"nothing constrained", Vector3(4.0f, 4.0f, 4.0f),
                                                         false, false, false, Vector3(4.0f, 4.0f, 4.0f)}),
                         testsupport::CaseName());

// ------------------------------------------------------------------ centre of mass

struct MassScene {
    // Members are initialised in the order they are declared, and that order matters: MakeBody
    // needs the world, and the marker needs the body's transform as its parent.
    engine::World world;
    GameObject& body = MakeBody();
    GameObject& marker = world.CreateGameObject("Marker", &body.transform());

    // Runs while the scene's members are still being initialised, so it may use the world but not
    // the body or the marker.
    GameObject& MakeBody() {
        GameObject& go = world.CreateGameObject("Cart");
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 0.5f, 2.0f));
        auto& rb = go.AddComponent<engine::Rigidbody>();
        // Nothing holds the cart up, so gravity is off to keep it from falling during the steps.
        rb.SetUseGravity(false);
        return go;
    }
    // Dereferences without a null check, which holds because MakeBody puts a Rigidbody on the
    // cart.
    engine::Rigidbody& rigidbody() { return *body.GetComponent<engine::Rigidbody>(); }
};

TEST(CustomCenterOfMass, SetsTheBodysCentreWhenItStarts) {
    MassScene scene;
    // The field is filled in after AddComponent, so the test also requires that the value is read
    // no earlier than the first step.
    auto& com = scene.body.AddComponent<CustomCenterOfMass>();
    com.CenterOfMass = Vector3(0.0f, -0.3f, 0.0f);
    scene.world.Step(kFrame);
    ExpectVector(scene.rigidbody().centerOfMass(), Vector3(0.0f, -0.3f, 0.0f));
}

TEST(CustomCenterOfMass, TheMarkerWinsAndIsReadOnce) {
    MassScene marked;
    marked.marker.transform().SetLocalPosition(Vector3(0.0f, -0.2f, 0.4f));
    auto& withMarker = marked.body.AddComponent<CustomCenterOfMass>();
    // A value far from the marker's position, so the check below fails if this field is used in
    // place of the marker.
    withMarker.CenterOfMass = Vector3(9.0f);
    withMarker.CenterOfMassTransform = &marked.marker.transform();
    marked.world.Step(kFrame);
    ExpectVector(marked.rigidbody().centerOfMass(), Vector3(0.0f, -0.2f, 0.4f));

    // Moving the marker later changes nothing until the centre is set again.
    marked.marker.transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    marked.world.Step(kFrame);
    ExpectVector(marked.rigidbody().centerOfMass(), Vector3(0.0f, -0.2f, 0.4f));
    // GetCenterOfMass reads the marker where it is now, at y = 0.5, and SetCenterOfMass writes
    // that to the body at once. The step before this left the old centre in place.
    withMarker.SetCenterOfMass(withMarker.GetCenterOfMass());
    ExpectVector(marked.rigidbody().centerOfMass(), Vector3(0.0f, 0.5f, 0.0f));
}

TEST(CustomCenterOfMass, DoesNothingWithoutABody) {
    engine::World world;
    GameObject& go = world.CreateGameObject("Marker only");
    auto& com = go.AddComponent<CustomCenterOfMass>();
    com.CenterOfMass = Vector3(1.0f);
    world.Step(kFrame);
    // Calls the setter directly as well, so the missing body is met both at start and on an
    // explicit call. Neither may add a Rigidbody to the object.
    com.SetCenterOfMass(Vector3(2.0f));
    EXPECT_EQ(go.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(world.log().Contains(engine::LogType::Warning, ""));
}

// ------------------------------------------------------------------ uniform scale

struct ScaledObject {
    // Points to an object created in the world given to MakeScaled, so it must not be used after
    // that world is gone. The shared pointers below keep the original assets at hand, letting a
    // test check that the very same mesh and material were moved.
    GameObject* object = nullptr;
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Create("Cube");
    std::shared_ptr<engine::Material> first = engine::Material::Create("Wood");
    std::shared_ptr<engine::Material> second = engine::Material::Create("Varnish");
};

ScaledObject MakeScaled(engine::World& world, const Vector3& scale, bool withRenderer) {
    ScaledObject made;
    made.object = &world.CreateGameObject("Plank");
    made.object->transform().SetLocalScale(scale);
    if (withRenderer) {
        made.object->AddComponent<engine::MeshFilter>().sharedMesh = made.mesh;
        made.object->AddComponent<engine::MeshRenderer>().SetSharedMaterials({made.first, made.second});
    }
    return made;
}

TEST(FixNonUniformScale, MovesTheScaleToARendererChildAndKeepsTheBox) {
    engine::World world;
    ScaledObject plank = MakeScaled(world, Vector3(2.0f, 1.0f, 1.0f), true);
    // The box keeps its default size and centre. The size of (2, 1, 1) expected at the end is
    // therefore a unit cube multiplied by the old scale.
    plank.object->AddComponent<engine::BoxCollider>();
    plank.object->AddComponent<FixNonUniformScale>().MakeUniform();

    ExpectVector(plank.object->transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(plank.object->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_EQ(plank.object->GetComponent<engine::MeshRenderer>(), nullptr);
    // The child is looked up by name, so "Renderer" is part of what the component promises. Its
    // parent now has scale 1, so its own scale of (2, 1, 1) draws the plank at the same size as
    // before.
    engine::Transform* child = plank.object->transform().Find("Renderer");
    ASSERT_NE(child, nullptr);
    ExpectVector(child->localScale(), Vector3(2.0f, 1.0f, 1.0f));
    ExpectVector(child->localPosition(), Vector3(0.0f));
    EXPECT_TRUE(engine::IsApproximatelyIdentity(child->localRotation()));
    EXPECT_EQ(child->GetComponent<engine::MeshFilter>()->sharedMesh, plank.mesh);
    auto* renderer = child->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);  // the second material is not carried over
    EXPECT_EQ(renderer->sharedMaterial(), plank.first);

    auto* box = plank.object->GetComponent<engine::BoxCollider>();
    ExpectVector(box->size(), Vector3(2.0f, 1.0f, 1.0f));
    ExpectVector(box->center(), Vector3(0.0f));
}

// Centre and size are each multiplied by the old scale, axis by axis. With scale (2, 3, 0.5) the
// centre (0, 0.5, 1) becomes (0, 1.5, 0.5) and the size (1, 2, 1) becomes (2, 6, 0.5). The
// reference taken before the call is read after it, so the collider must be changed in place and
// not replaced.
TEST(FixNonUniformScale, AnOffsetBoxKeepsItsShapeAndPlace) {
    engine::World world;
    ScaledObject post = MakeScaled(world, Vector3(2.0f, 3.0f, 0.5f), false);
    auto& box = post.object->AddComponent<engine::BoxCollider>();
    box.SetCenter(Vector3(0.0f, 0.5f, 1.0f));
    box.SetSize(Vector3(1.0f, 2.0f, 1.0f));
    post.object->AddComponent<FixNonUniformScale>().MakeUniform();

    ExpectVector(box.center(), Vector3(0.0f, 1.5f, 0.5f));
    ExpectVector(box.size(), Vector3(2.0f, 6.0f, 0.5f));
    EXPECT_EQ(post.object->transform().childCount(), 0);  // nothing to draw, no child
}

TEST(FixNonUniformScale, AUniformOneScaleIsLeftAlone) {
    engine::World world;
    // The z scale differs from 1 by about a millionth, which a float can still represent, so an
    // exact comparison would treat this object as non-uniform and split off its renderer.
    ScaledObject plank = MakeScaled(world, Vector3(1.0f, 1.0f, 1.0f + 1e-6f), true);
    plank.object->AddComponent<FixNonUniformScale>().MakeUniform();
    EXPECT_NE(plank.object->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(plank.object->transform().childCount(), 0);
}

}  // namespace
}  // namespace Torvik
