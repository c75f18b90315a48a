/*
 * Listens to onDestroying while object trees are destroyed and checks who is told, in what order
 * and how often. PlatformScene builds a three-level tree whose notices, disables and destroys go
 * into one list of lines, which the tests compare with the expected order. Because the notices
 * come before anything is switched off, a listener can still move objects out of the dying tree or
 * into it. The last test covers scene loads and the end of the world, which give no notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// Writes what happens to its object into a journal shared by the scene.
class Journal : public Behaviour {
public:
    // Not owned. A copied Journal keeps the same pointer, so its lines land in the same list under
    // the copy's name.
    std::vector<std::string>* lines = nullptr;
    int updates = 0;
    void Update() override { ++updates; }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }
    void Write(const std::string& what) {
        if (lines) lines->push_back(what + " " + gameObject().name());
    }
};

// "Platform/Deck/Rider" with a journal on each, and a "Station" outside the tree; every object
// writes its notice into the journal too.
struct PlatformScene {
    std::vector<std::string> lines;  // outlives the world, whose end writes into it
    World world;
    // These turn empty when their object is destroyed, which is how the tests see what survived.
    Ref<GameObject> platform, deck, rider, station;
    Journal* riderJournal = nullptr;

    PlatformScene() {
        platform = &world.CreateGameObject("Platform");
        deck = &world.CreateGameObject("Deck", &platform->transform());
        rider = &world.CreateGameObject("Rider", &deck->transform());
        station = &world.CreateGameObject("Station");
        for (GameObject* o : {platform.get(), deck.get(), rider.get()}) {
            auto& journal = o->AddComponent<Journal>();
            journal.lines = &lines;
            // The object pointer is captured by value, since the loop variable changes. The
            // captured this ties the listener to the scene, which must stay at one address.
            o->onDestroying.AddListener([this, o] { lines.push_back("notice " + o->name()); });
        }
        riderJournal = rider->GetComponent<Journal>();
        // One frame before the test begins, so that the objects are awake and updating when they
        // are destroyed.
        world.Step(0.02f);
    }
};

TEST(DestroyingNotice, GoesTopDownThroughTheTreeBeforeAnythingIsSwitchedOff) {
    PlatformScene scene;
    scene.world.Destroy(scene.platform.get());
    EXPECT_TRUE(scene.lines.empty()) << "the notice comes with the destruction, at the end of the frame";
    scene.world.Step(0.02f);
    // Three complete passes, each from parent to child: the last notice comes before the first
    // disable, and the last disable before the first destroy.
    const std::vector<std::string> expected{"notice Platform",  "notice Deck",  "notice Rider",
                                            "disable Platform", "disable Deck", "disable Rider",
                                            "destroy Platform", "destroy Deck", "destroy Rider"};
    EXPECT_EQ(scene.lines, expected);
}

enum class Ending { Destroy, DestroyImmediate };
enum class Target { Root, Station };

struct StepOffCase {
    const char* name;
    Ending ending;
    Target to;
};

class StepOffOnNoticeTest : public ::testing::TestWithParam<StepOffCase> {};

// A rider that steps off its platform when told the platform is going lives on, awake.
TEST_P(StepOffOnNoticeTest, AnObjectAListenerMovesOutSurvivesAwake) {
    const StepOffCase& c = GetParam();
    PlatformScene scene;
    // A null parent stands for the root of the scene.
    Transform* to = c.to == Target::Station ? &scene.station->transform() : nullptr;
    // The platform is told first, so the rider is gone from the tree before its own turn; that is
    // why no line may name it.
    scene.platform->onDestroying.AddListener([&] { scene.rider->transform().SetParent(to); });

    // Destroy waits for the end of the frame and needs a step, whereas DestroyImmediate is
    // finished when the call returns.
    if (c.ending == Ending::Destroy) {
        scene.world.Destroy(scene.platform.get());
        scene.world.Step(0.02f);
    } else {
        scene.world.DestroyImmediate(scene.platform.get());
    }
    EXPECT_FALSE(scene.platform);
    EXPECT_FALSE(scene.deck);
    ASSERT_TRUE(scene.rider);
    EXPECT_EQ(scene.rider->transform().parent(), to);
    // The request reached the rider through its parent, so it must be gone once the rider has left
    // the tree.
    EXPECT_FALSE(scene.rider->destroyRequested());
    for (const std::string& line : scene.lines)
        EXPECT_EQ(line.find("Rider"), std::string::npos) << "the rider left before its notice: " << line;
    const int updates = scene.riderJournal->updates;
    scene.world.Step(0.02f);
    // Exactly one more update: the rider still gets its frame steps and was not entered twice by
    // the move.
    EXPECT_EQ(scene.riderJournal->updates, updates + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rides, StepOffOnNoticeTest,
    ::testing::Values(StepOffCase{"DestroyedToTheRoot", Ending::Destroy, Target::Root},
                      StepOffCase{"DestroyedToAStation", Ending::Destroy, Target::Station},
                      StepOffCase{"AtOnceToTheRoot", Ending::DestroyImmediate, Target::Root},
                      StepOffCase{"AtOnceToAStation", Ending::DestroyImmediate, Target::Station}),
    testsupport::CaseName());

TEST(DestroyingNotice, AnObjectMovedInDuringTheNoticesIsNotifiedAndTaken) {
    PlatformScene scene;
    Ref<GameObject> crate = &scene.world.CreateGameObject("Crate");
    int crateNotices = 0;
    crate->onDestroying.AddListener([&] { ++crateNotices; });
    // Runs during the platform's notice, before the deck's turn, so the walk still meets the crate
    // under the deck. It must be notified once, neither skipped nor told twice.
    scene.platform->onDestroying.AddListener([&] { crate->transform().SetParent(&scene.deck->transform()); });
    scene.world.Destroy(scene.platform.get());
    scene.world.Step(0.02f);
    EXPECT_FALSE(crate);
    EXPECT_EQ(crateNotices, 1);
}

TEST(DestroyingNotice, ASurvivorDestroyedLaterIsNotifiedAgain) {
    PlatformScene scene;
    // The rider leaves during the deck's notice, before its own turn in the top-down order.
    scene.deck->onDestroying.AddListener([&] { scene.rider->transform().SetParent(nullptr); });
    scene.world.Destroy(scene.platform.get());
    scene.world.Step(0.02f);
    ASSERT_TRUE(scene.rider);
    // Drops the lines of the first destruction, so the list below holds the rider's own end alone.
    scene.lines.clear();

    scene.world.Destroy(scene.rider.get());
    scene.world.Step(0.02f);
    EXPECT_FALSE(scene.rider);
    const std::vector<std::string> expected{"notice Rider", "disable Rider", "destroy Rider"};
    EXPECT_EQ(scene.lines, expected);
}

TEST(DestroyingNotice, DestroyingTwiceInAFrameNotifiesOnce) {
    PlatformScene scene;
    scene.world.Destroy(scene.deck.get());
    // The deck is now doomed twice, by its own request and by its parent's, and the next call asks
    // a third time. Each object must still get a single notice.
    scene.world.Destroy(scene.platform.get());
    scene.world.Destroy(scene.deck.get());
    scene.world.Step(0.02f);
    EXPECT_EQ(std::count(scene.lines.begin(), scene.lines.end(), "notice Deck"), 1);
    EXPECT_EQ(std::count(scene.lines.begin(), scene.lines.end(), "notice Rider"), 1);
}

TEST(DestroyingNotice, ACopyStartsWithoutTheOriginalsListeners) {
    PlatformScene scene;
    GameObject& copy = scene.world.Instantiate(*scene.platform);
    EXPECT_FALSE(copy.onDestroying.HasListeners());
    scene.world.Destroy(&copy);
    scene.world.Step(0.02f);
    // The copy's journals still write their disable and destroy lines here, so the list is not
    // empty. rfind with position 0 gives 0 just for lines that begin with "notice".
    for (const std::string& line : scene.lines)
        EXPECT_NE(line.rfind("notice", 0), 0u) << line;
}

TEST(DestroyingNotice, NoNoticeWhenASceneLoadOrTheWorldsEndTearsEverythingDown) {
    SceneManager::Register("DestroyingNoticeEmptyScene", [](World&) {});
    int notices = 0;
    {
        World world;
        // Loaded first so that the cart and its wheel belong to a scene, which the second load
        // then tears down.
        world.scenes().LoadNow("DestroyingNoticeEmptyScene");
        GameObject& cart = world.CreateGameObject("Cart");
        GameObject& wheel = world.CreateGameObject("Wheel", &cart.transform());
        cart.onDestroying.AddListener([&] { ++notices; });
        wheel.onDestroying.AddListener([&] { ++notices; });
        GameObject& kept = world.CreateGameObject("Kept");
        // Survives the second load, so this object is left for the world's end. The counter lives
        // outside the block and can be read after that.
        world.DontDestroyOnLoad(kept);
        kept.onDestroying.AddListener([&] { ++notices; });
        world.Step(0.02f);
        world.scenes().LoadNow("DestroyingNoticeEmptyScene");
        EXPECT_EQ(world.Find("Cart"), nullptr);
        EXPECT_EQ(notices, 0);
    }
    EXPECT_EQ(notices, 0) << "the world's end took the kept object without a notice";
}

}  // namespace
