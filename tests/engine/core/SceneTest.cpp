/*
 * Loads small registered scenes into a fresh World and checks which objects, active scene and
 * notices result. LoadNow changes the scene inside the call, while LoadScene leaves a request that
 * the following Step carries out at the end of its frame. Objects passed to DontDestroyOnLoad
 * outlive a load that replaces the scene. The final test loads no scene and covers the order of
 * searches and how they treat inactive objects.
 */
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/World.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
public:
    int value = 0;
};

struct SceneTest : ::testing::Test {
    // Runs once before the first test of the suite. The builders are registered with SceneManager
    // by name, not with a world, and receive the world to fill when a load happens.
    static void SetUpTestSuite() {
        SceneManager::Register("TestSceneA", [](World& w) {
            auto& go = w.CreateGameObject("A");
            go.AddComponent<Marker>().value = 1;
            go.SetTag("Respawn");
        });
        SceneManager::Register("TestSceneB", [](World& w) { w.CreateGameObject("B"); });
    }
    World world;
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndReplacesTheScene) {
    ASSERT_TRUE(world.scenes().LoadNow("TestSceneA"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneA");
    int notices = 0;
    // Added after TestSceneA is in place, so the notice counted is that of TestSceneB alone.
    SceneManager::sceneLoaded().AddListener([&](const Scene& s, LoadSceneMode) {
        EXPECT_EQ(s.name, "TestSceneB");
        ++notices;
    });
    SceneManager::LoadScene("TestSceneB");
    EXPECT_NE(world.Find("A"), nullptr);  // not yet
    world.Step(0.02f);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_NE(world.Find("B"), nullptr);
    EXPECT_EQ(notices, 1);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheCurrentScene) {
    world.scenes().LoadNow("TestSceneA");
    SceneManager::LoadScene("TestSceneB", LoadSceneMode::Additive);
    world.Step(0.02f);
    EXPECT_NE(world.Find("A"), nullptr);
    EXPECT_NE(world.Find("B"), nullptr);
    // An additive load brings in objects but does not make its scene the active one.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneA");
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndTheCurrentSceneStays) {
    world.scenes().LoadNow("TestSceneA");
    SceneManager::LoadScene("No Such Scene");
    world.Step(0.02f);
    EXPECT_NE(world.Find("A"), nullptr);
    EXPECT_TRUE(world.log().Contains(LogType::Error, "No Such Scene"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneA");
}

TEST_F(SceneTest, PersistentObjectsSurviveASingleLoad) {
    world.scenes().LoadNow("TestSceneA");
    world.DontDestroyOnLoad(*world.Find("A"));
    world.scenes().LoadNow("TestSceneB");
    EXPECT_NE(world.Find("A"), nullptr);
}

TEST_F(SceneTest, ADelayedDestroyOfAKeptObjectSurvivesASingleLoadAndFiresOnTime) {
    world.scenes().LoadNow("TestSceneA");
    Ref<GameObject> kept = world.Find("A");
    world.DontDestroyOnLoad(*kept);
    // Due after 0.25 s: 0.125 before the load and 0.0625 after it make 0.1875, so the object is
    // still there; the last 0.0625 reaches 0.25 exactly. The load neither drops nor restarts the
    // countdown.
    world.Destroy(kept.get(), 0.25f);
    world.Step(0.125f);
    world.scenes().LoadNow("TestSceneB");
    EXPECT_TRUE(kept);
    world.Step(0.0625f);
    EXPECT_TRUE(kept);
    world.Step(0.0625f);
    EXPECT_FALSE(kept);
}

// Asks for a scene from its frame step and looks at the scene in its late step.
class Loader : public Behaviour {
public:
    bool asked = false;
    bool lateSawOldScene = false;
    void Update() override {
        // Asks once; without this, each further frame would request the scene again.
        if (asked) return;
        asked = true;
        SceneManager::LoadScene("TestSceneB");
    }
    // LateUpdate follows Update within a frame, so still finding "A" here shows that the request
    // has not been carried out in the middle of the frame.
    void LateUpdate() override { lateSawOldScene = World::Current().Find("A") != nullptr; }
};

TEST_F(SceneTest, ALoadRequestedInAFrameStepHappensAtTheEndOfThatFrame) {
    world.scenes().LoadNow("TestSceneA");
    auto& keeper = world.CreateGameObject("Keeper");
    // The loader's object must outlive the load it asks for, since the test reads loader after the
    // step.
    world.DontDestroyOnLoad(keeper);
    auto& loader = keeper.AddComponent<Loader>();
    world.Step(0.02f);
    EXPECT_TRUE(loader.lateSawOldScene);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_NE(world.Find("B"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneB");
}

TEST_F(SceneTest, SearchesComeInHierarchyOrder) {
    auto& first = world.CreateGameObject("first");
    auto& second = world.CreateGameObject("second");
    auto& nested = world.CreateGameObject("nested", &first.transform());
    // The marker on second is added before the one on nested, so creation order would give 2, 3.
    // The expected 3, 2 comes from walking first and its children before second.
    second.AddComponent<Marker>().value = 2;
    nested.AddComponent<Marker>().value = 3;
    first.SetTag("T");
    second.SetTag("T");
    nested.SetTag("T");
    auto markers = world.FindObjectsOfType<Marker>();
    // Asserted, not just expected, because the lines below index into the result.
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->value, 3);  // under the first root
    EXPECT_EQ(markers[1]->value, 2);
    auto tagged = world.FindGameObjectsWithTag("T");
    ASSERT_EQ(tagged.size(), 3u);
    EXPECT_EQ(tagged[0], &first);
    EXPECT_EQ(tagged[1], &nested);
    EXPECT_EQ(world.Find("first/nested"), &nested);
    // An inactive object drops out of searches by name and by type; passing true brings it back
    // into the searches by type.
    nested.SetActive(false);
    EXPECT_EQ(world.Find("nested"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(first.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(first.GetComponentInChildren<Marker>(true), nullptr);
}

}  // namespace
