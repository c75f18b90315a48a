#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/RingHelper.h"
#include "input/VRUtils.h"
#include "scenes/TorvikDemoScene.h"
#include "support/DeviceScriptWorld.h"
#include "support/SceneProgram.h"
#include "weapons/ProjectileLauncher.h"

namespace game {
namespace {
using engine::Vector3;
using Layout = TorvikDemoLayout;

// The demonstration as the program plays it: its own device script on the simulated devices.
struct DemoRun : testsupport::DeviceScriptWorld {
    DemoRun() : DeviceScriptWorld(TorvikDemoScriptPath()) { BuildTorvikDemo(world); }

    int Alive(const std::string& name) {
        int n = 0;
        world.ForEachObject([&](engine::GameObject& go) { n += go.name() == name && !go.destroyRequested(); },
                            false);
        return n;
    }
    std::string Text(const char* name) { return world.Find(name)->GetComponent<engine::Text>()->text; }
    std::string HeldByRight() {
        const auto* grabber = world.Find("RightGrabber")->GetComponent<Torvik::Grabber>();
        return grabber->HeldGrabbable ? grabber->HeldGrabbable->gameObject().name() : "nothing";
    }
    std::string CubeMaterial(const char* name) {
        return world.Find(name)->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name;
    }
    float CanAway() {
        const Vector3 start = Layout::firstItem + Vector3(2.0f * Layout::itemSpacing, 0.0f, 0.0f);
        return glm::length(world.Find("Can")->transform().position() - start);
    }
};

TEST(TorvikDemo, EveryOperationRunsOnTheSimulatedDevices) {
    DemoRun run;
    // Found while shown: searches pass by hidden objects.
    const engine::Ref<engine::GameObject> menu = run.world.Find(kTorvikDemoMenuName);
    run.RunUntil(0.1);
    EXPECT_TRUE(run.world.log().Contains("Output text here by using VRUtils.Log(\"Message Here\");"));
    EXPECT_TRUE(run.world.log().Contains("Click the Menu button to toggle this menu."));
    const engine::Transform* panel = run.world.FindObjectOfType<Torvik::VRUtils>()->DebugTextHolder.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent()->gameObject().name(), kTorvikDemoMenuName);
    EXPECT_GE(panel->childCount(), 2) << "the panel shows them";

    // Seven pushes of the launcher's button: six shots stay, the first is gone.
    run.RunUntil(1.4);
    ASSERT_EQ(run.Alive(kTorvikDemoShotName), 1);
    engine::Ref<engine::GameObject> first;
    run.world.ForEachObject([&](engine::GameObject& go) {
        if (go.name() == kTorvikDemoShotName) first = &go;
    });
    run.RunUntil(6.4);
    EXPECT_EQ(run.Alive(kTorvikDemoShotName), 6);
    EXPECT_TRUE(first);
    run.RunUntil(7.4);
    EXPECT_EQ(run.Alive(kTorvikDemoShotName), 6);
    EXPECT_FALSE(first) << "the seventh shot took the first";

    // The left hand has set the power slider: label and launcher force agree.
    const std::string power = run.Text(kTorvikDemoPowerTextName);
    ASSERT_EQ(power.rfind("Power : ", 0), 0u) << power;
    const int percent = std::stoi(power.substr(8));
    EXPECT_GT(percent, 40);
    EXPECT_LT(percent, 75);
    const auto* launcher = run.world.FindObjectOfType<Torvik::ProjectileLauncher>();
    EXPECT_NEAR(launcher->ProjectileForce, 12.0f * percent / 100.0f, 0.12f);

    // Gripping the box puts a round without its ring into the hand.
    run.RunUntil(8.6);
    EXPECT_EQ(run.HeldByRight(), kTorvikDemoAmmoName);
    run.RunUntil(8.7);
    EXPECT_EQ(run.world.FindObjectOfType<Torvik::RingHelper>(), nullptr);

    // The can carried aside comes back with the reset button.
    run.RunUntil(10.5);
    EXPECT_GT(run.CanAway(), 0.15f);
    run.RunUntil(12.0);
    EXPECT_LT(run.CanAway(), 0.01f);

    // The joystick held tilted, the first cube pressed under the pointer, the menu hidden and shown.
    run.RunUntil(13.2);
    EXPECT_NE(run.Text(kTorvikDemoJoystickTextName), "X : 0\nY: 0");
    EXPECT_EQ(run.CubeMaterial(kTorvikDemoCubeNames[0]), "Cube Active");
    EXPECT_EQ(run.CubeMaterial(kTorvikDemoCubeNames[1]), "Cube Default");
    run.RunUntil(13.8);
    EXPECT_FALSE(menu->activeSelf());
    run.RunUntil(14.5);
    EXPECT_TRUE(menu->activeSelf());
}

TEST(TorvikDemo, TheProgramPlaysItsOwnScriptAndReportsTheDemonstration) {
    const auto doc = testsupport::SceneProgram(kTorvikDemoSceneName).Run();
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["greetings"], 1);
    EXPECT_EQ(doc["shotsAlive"], 6);
    EXPECT_EQ(doc["mostShotsAlive"], 6);
    EXPECT_EQ(doc["ammoHanded"], 1);
    EXPECT_EQ(doc["itemsInPlace"], 3);
    EXPECT_EQ(doc["cubeMaterials"], "Cube Active, Cube Default");
    EXPECT_EQ(doc["menuShown"], 1);
    EXPECT_EQ(doc["log"]["warning"], 0);
    EXPECT_EQ(doc["log"]["error"], 0);
}

}  // namespace
}  // namespace game
