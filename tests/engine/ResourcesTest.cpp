/*
 * Checks loading of named templates and assets and how copies of them behave in a World. Builders
 * and assets are registered statically, without a World; Resources::Load then builds an inactive
 * template in the current world, and World::Instantiate turns it into a live object. HoldPoints
 * counts its wakes and records its list size at that moment, which shows whether a template stayed
 * asleep and whether a copy was complete before it woke.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Shaped like a grabbable: designer values and a list of points on child objects.
class HoldPoints : public Behaviour {
public:
    float throwForce = 1.0f;
    bool twoHanded = false;
    std::vector<Ref<Transform>> points;
    int wakes = 0;
    // Stays -1 until Awake runs, which keeps "never woke" apart from "woke with an empty list", 0.
    int pointsAtWake = -1;
    void Awake() override {
        ++wakes;
        pointsAtWake = static_cast<int>(points.size());
    }
    // Copied references still name the template's children; Remap swaps them for their
    // counterparts in the copy. Without it the copy would hold points on the inactive template.
    void OnCopied(CopyMap& map) override { map.Remap(points); }
};

GameObject& BuildPistol(World& world) {
    GameObject& root = world.CreateGameObject("Pistol");
    auto& hold = root.AddComponent<HoldPoints>();
    hold.throwForce = 2.5f;
    hold.twoHanded = true;
    // The order matters: the tests expect points[0] to be Grip and points[1] to be Slide.
    for (const char* name : {"Grip", "Slide"})
        hold.points.push_back(&world.CreateGameObject(name, &root.transform()).transform());
    return root;
}

struct ResourcesFixture : ::testing::Test {
    // Runs before each test, so registering the same name again has to be harmless.
    void SetUp() override { Resources::Register("Pistol", BuildPistol); }
};

TEST_F(ResourcesFixture, ACopyOfALoadedTemplateKeepsItsValuesAndPointsAtItsOwnChildren) {
    World world;
    GameObject* pistol = Resources::Load("Pistol");
    ASSERT_NE(pistol, nullptr);
    EXPECT_FALSE(pistol->activeInHierarchy());
    EXPECT_EQ(pistol->GetComponent<HoldPoints>()->wakes, 0);  // a template never wakes

    GameObject& copy = world.Instantiate(*pistol, Vector3(0, 1, 0), Quaternion(1, 0, 0, 0));
    auto* hold = copy.GetComponent<HoldPoints>();
    ASSERT_NE(hold, nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(hold->throwForce, 2.5f);
    EXPECT_TRUE(hold->twoHanded);
    ASSERT_EQ(hold->points.size(), 2u);
    // Compares addresses with the copy's own children, so a reference left on the template's Grip
    // would fail although the names match.
    EXPECT_EQ(hold->points[0].get(), copy.transform().Find("Grip"));
    EXPECT_EQ(hold->points[1].get(), copy.transform().Find("Slide"));
    EXPECT_EQ(hold->wakes, 1);
    // Both points are in place when Awake runs, so values are copied before the copy wakes.
    EXPECT_EQ(hold->pointsAtWake, 2);
    EXPECT_EQ(pistol->GetComponent<HoldPoints>()->wakes, 0);
}

TEST_F(ResourcesFixture, ATemplateIsBuiltOncePerWorldKeptOutOfSearchesAndAcrossSceneLoads) {
    SceneManager::Register("ResourcesTest.Empty", [](World&) {});
    World world;
    GameObject* first = Resources::Load("Pistol");
    EXPECT_EQ(Resources::Load("Pistol"), first);
    // The template exists in this world, yet searches by name and by type must both pass over it.
    EXPECT_EQ(world.Find("Pistol"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<HoldPoints>(), nullptr);
    // Loading a scene would normally clear the world's objects; the template must survive, or
    // pointers from earlier loads would dangle.
    world.scenes().LoadNow("ResourcesTest.Empty");
    EXPECT_EQ(Resources::Load("Pistol"), first);
    EXPECT_TRUE(first->IsAlive());
}

TEST_F(ResourcesFixture, LoadingDuringASceneBuildWakesOnlyTheCopy) {
    World world;
    GameObject* copy = nullptr;
    // Load happens inside the build callback, so the template is created while a scene is under
    // construction and must still be left out of the waking that the copy gets.
    world.Build([&] { copy = &world.Instantiate(*Resources::Load("Pistol")); });
    EXPECT_EQ(copy->GetComponent<HoldPoints>()->wakes, 1);
    EXPECT_EQ(Resources::Load("Pistol")->GetComponent<HoldPoints>()->wakes, 0);
}

TEST(Resources, AnUnknownNameGivesNullAndAWarning) {
    World world;
    EXPECT_EQ(Resources::Load("NoSuchThing"), nullptr);
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "NoSuchThing"));
}

struct Pose {
    std::vector<float> joints;
};

TEST(Resources, AssetsLoadByNameAndTypeWithAFreshCopyInEachWorld) {
    Resources::RegisterAsset("Open", Pose{{0.0f, 0.1f}});
    {
        World world;
        auto open = Resources::LoadAsset<Pose>("Open");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->joints.size(), 2u);
        EXPECT_EQ(Resources::LoadAsset<Pose>("Open"), open);
        // Changes this world's copy to three joints; the next world must still see the registered
        // two.
        open->joints.push_back(9.0f);
        // The type is part of the lookup: the name exists, but as a Pose and not as an int.
        EXPECT_EQ(Resources::LoadAsset<int>("Open"), nullptr);
        EXPECT_EQ(Resources::LoadAsset<Pose>("Closed?"), nullptr);
        EXPECT_TRUE(world.log().Contains(LogType::Warning, "Closed?"));
    }
    World next;
    EXPECT_EQ(Resources::LoadAsset<Pose>("Open")->joints.size(), 2u);
}

}  // namespace
