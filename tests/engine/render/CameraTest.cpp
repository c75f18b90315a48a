/*
 * Checks how the main camera is chosen and how screen points, viewport points and world rays
 * convert into one another. The selection test switches tagged objects on and off and looks up
 * Camera::main() again after each change. The ray tests compare against the camera's own
 * transform, or project a point on the ray back to the screen.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Camera, MainIsTheCameraOnTheFirstActiveTaggedObjectInHierarchyOrder) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    world.CreateGameObject("Untagged").AddComponent<Camera>();
    world.CreateGameObject("TaggedWithoutCamera").SetTag("MainCamera");
    // The hidden camera is itself active but sits under an inactive parent, which is enough to
    // rule it out. It comes before First in the hierarchy, so it takes over as soon as the rig is
    // switched on.
    auto& rig = world.CreateGameObject("Rig");
    rig.SetActive(false);
    auto& hidden = world.CreateGameObject("HiddenEye", &rig.transform());
    hidden.SetTag("MainCamera");
    hidden.AddComponent<Camera>();
    auto& first = world.CreateGameObject("First");
    first.SetTag("MainCamera");
    auto& firstCamera = first.AddComponent<Camera>();
    auto& second = world.CreateGameObject("Second");
    second.SetTag("MainCamera");
    auto& secondCamera = second.AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), &firstCamera);
    first.SetActive(false);
    EXPECT_EQ(Camera::main(), &secondCamera);
    rig.SetActive(true);
    EXPECT_EQ(Camera::main(), hidden.GetComponent<Camera>());
}

TEST(Camera, ARayThroughTheCentreRunsAlongTheForwardAxisEvenWhileDisabled) {
    World world;
    auto& camera = world.CreateGameObject("Eye").AddComponent<Camera>();
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetRotation(Euler(20, 90, 0));
    camera.SetEnabled(false);
    Ray ray = camera.ScreenPointToRay(Vector3(camera.pixelRect.width / 2, camera.pixelRect.height / 2, 0));
    ExpectNear(ray.direction, camera.transform().forward());
    // Rays start on the near clip plane, not at the camera's position.
    ExpectNear(ray.origin, Vector3(1, 2, 3) + camera.transform().forward() * camera.nearClipPlane);
    ExpectNear(camera.ViewportPointToRay(Vector3(0.5f, 0.5f, 0)).direction, camera.transform().forward());
}

TEST(Camera, ScreenRaysAndProjectionsAgree) {
    World world;
    auto& camera = world.CreateGameObject("Eye").AddComponent<Camera>();
    camera.pixelRect = Rect{0, 0, 800, 600};
    camera.transform().SetRotation(Euler(0, 30, 0));
    for (Vector3 screen : {Vector3(0, 0, 0), Vector3(800, 600, 0), Vector3(100, 450, 0)}) {
        Ray ray = camera.ScreenPointToRay(screen);
        Vector3 projected = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(projected.x, screen.x, 1e-2f);
        EXPECT_NEAR(projected.y, screen.y, 1e-2f);
        // A point behind the camera could project to the same x and y, so the depth must be
        // positive too.
        EXPECT_GT(projected.z, 0.0f);
    }
    // The top edge of the view lies half the field of view above the axis.
    Ray top = camera.ViewportPointToRay(Vector3(0.5f, 1.0f, 0));
    // Half the view is 30 degrees here, so the test relies on a default vertical field of view of
    // 60.
    EXPECT_NEAR(Angle(top.direction, camera.transform().forward()), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
}

}  // namespace
