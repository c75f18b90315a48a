/*
 * Destroys objects while callbacks move other objects out of the dying tree or into it, and checks
 * what lives on. The components used here either count the calls they get or change parents from
 * OnDisable and OnDestroy, in the middle of the destruction. The main table combines the moment of
 * release, the new parent and the way of ending: a deferred destroy, an immediate one or a scene
 * load. Further tests show that a deferred destroy takes the tree as it stands when the frame
 * ends, and that a direct request stays with its object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// Counts what the world does to it, and whether it still gets frame steps.
class Ticker : public Behaviour {
public:
    int updates = 0;
    int enables = 0;
    int disables = 0;
    int destroys = 0;
    void Update() override { ++updates; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

// Counts its destruction into a number that outlives it.
class DestroyCounter : public Behaviour {
public:
    // Points at a number owned by the test, since the component cannot be read once it is
    // destroyed.
    int* out = nullptr;
    void OnDestroy() override {
        if (out) ++*out;
    }
};

enum class LetGoIn { OnDisable, OnDestroy };

// Lets go of what it holds when it is switched off or destroyed, as a hand does with a held object.
class Holder : public Behaviour {
public:
    Ref<Transform> held;
    Ref<Transform> dropTo;  // empty: the root
    LetGoIn when = LetGoIn::OnDisable;
    void OnDisable() override {
        if (when == LetGoIn::OnDisable) LetGo();
    }
    void OnDestroy() override {
        if (when == LetGoIn::OnDestroy) LetGo();
    }

private:
    // Moves the held object under dropTo, or to the root when that is empty. The reference is
    // cleared afterwards, so a second call does nothing; the same holds if the held object is
    // already gone.
    void LetGo() {
        if (held) held->SetParent(dropTo.get());
        held = nullptr;
    }
};

enum class DropTo { Root, Outside, Kept };
enum class Ending { Destroy, DestroyImmediate, SceneLoad };

struct LetGoCase {
    const char* name;
    LetGoIn when;
    DropTo dropTo;
    Ending ending;
    bool survives;  // the released object outlives what destroyed its holder
};

// A hand holding an object two levels down ("Hand/Grip/Held"), a stand outside the hand and a
// shelf kept across scene loads.
struct HeldObjectScene {
    Ref<GameObject> hand, held, stand, shelf;
    // Valid only while the held object lives; a test must check held before reading it.
    Ticker* ticker = nullptr;

    // Uses just the when and dropTo of the case. A scene must be loaded beforehand if the ending
    // is a scene load, so that hand and stand belong to what gets unloaded.
    void Build(World& world, const LetGoCase& c) {
        shelf = &world.CreateGameObject("Shelf");
        world.DontDestroyOnLoad(*shelf);
        stand = &world.CreateGameObject("Stand");
        hand = &world.CreateGameObject("Hand");
        auto& grip = world.CreateGameObject("Grip", &hand->transform());
        held = &world.CreateGameObject("Held", &grip.transform());
        ticker = &held->AddComponent<Ticker>();
        // A child below the held object, to show that a release brings its whole subtree along.
        world.CreateGameObject("Handle", &held->transform()).AddComponent<Ticker>();
        auto& holder = hand->AddComponent<Holder>();
        holder.held = &held->transform();
        holder.when = c.when;
        // DropTo::Root matches neither line and leaves dropTo empty, which LetGo turns into a null
        // parent.
        if (c.dropTo == DropTo::Outside) holder.dropTo = &stand->transform();
        if (c.dropTo == DropTo::Kept) holder.dropTo = &shelf->transform();
    }
    // Mirrors the choice made in Build, with null for the root; the two must change together.
    Transform* ExpectedParent(DropTo to) const {
        if (to == DropTo::Outside) return &stand->transform();
        if (to == DropTo::Kept) return &shelf->transform();
        return nullptr;
    }
};

class LetGoWhileDestroyedTest : public ::testing::TestWithParam<LetGoCase> {
protected:
    // Runs once before the first case, so a single registration serves the whole table.
    static void SetUpTestSuite() {
        SceneManager::Register("LetGoEmptyScene", [](World&) {});
    }
};

TEST_P(LetGoWhileDestroyedTest, AnObjectReleasedByADyingHolderLivesOnOrGoesCleanly) {
    const LetGoCase& c = GetParam();
    World world;
    HeldObjectScene scene;
    world.scenes().LoadNow("LetGoEmptyScene");
    scene.Build(world, c);
    // Lets everything wake and get its first update, so that the ending meets running objects.
    world.Step(0.02f);

    switch (c.ending) {
        case Ending::Destroy:
            world.Destroy(scene.hand.get());
            world.Step(0.02f);
            break;
        case Ending::DestroyImmediate:
            world.DestroyImmediate(scene.hand.get());
            break;
        case Ending::SceneLoad:
            world.scenes().LoadNow("LetGoEmptyScene");
            break;
    }
    EXPECT_FALSE(scene.hand);
    EXPECT_TRUE(scene.shelf);
    // Nothing more can be asked here: the ticker went with the held object.
    if (!c.survives) {
        EXPECT_FALSE(scene.held);
        return;
    }
    ASSERT_TRUE(scene.held);
    EXPECT_FALSE(scene.held->destroyRequested());
    EXPECT_EQ(scene.held->transform().parent(), scene.ExpectedParent(c.dropTo));
    EXPECT_EQ(world.Find("Held"), scene.held.get());
    EXPECT_NE(world.Find("Held/Handle"), nullptr);
    EXPECT_TRUE(scene.ticker->isActiveAndEnabled());
    EXPECT_EQ(scene.ticker->destroys, 0);
    // An object released before its own disable has counts of 1 and 0, one released after it 2 and
    // 1. The difference is 1 either way, and it would be 0 if the object had been left switched
    // off.
    EXPECT_EQ(scene.ticker->enables - scene.ticker->disables, 1) << "awake and switched on again";
    const int updates = scene.ticker->updates;
    world.Step(0.02f);
    // Exactly one more update shows that the survivor is still stepped, and stepped once per
    // frame.
    EXPECT_EQ(scene.ticker->updates, updates + 1);
}

// With Destroy and DestroyImmediate the new parent does not matter, as root and stand both lie
// outside the dying hand. With a scene load the stand goes too, so the held object lives on only
// under the shelf, which is kept across loads.
const LetGoCase kLetGoCases[] = {
    {"OnDisableToTheRoot", LetGoIn::OnDisable, DropTo::Root, Ending::Destroy, true},
    {"OnDestroyToTheRoot", LetGoIn::OnDestroy, DropTo::Root, Ending::Destroy, true},
    {"OnDisableToAnOutsideParent", LetGoIn::OnDisable, DropTo::Outside, Ending::Destroy, true},
    {"OnDestroyToAnOutsideParent", LetGoIn::OnDestroy, DropTo::Outside, Ending::Destroy, true},
    {"OnDisableAtOnce", LetGoIn::OnDisable, DropTo::Root, Ending::DestroyImmediate, true},
    {"OnDestroyAtOnce", LetGoIn::OnDestroy, DropTo::Outside, Ending::DestroyImmediate, true},
    {"OnDisableToAKeptParentInASceneLoad", LetGoIn::OnDisable, DropTo::Kept, Ending::SceneLoad, true},
    {"OnDestroyToAKeptParentInASceneLoad", LetGoIn::OnDestroy, DropTo::Kept, Ending::SceneLoad, true},
    // Still an object of the scene being unloaded, so the load takes it after its holder.
    {"OnDisableToTheRootInASceneLoad", LetGoIn::OnDisable, DropTo::Root, Ending::SceneLoad, false},
    {"OnDestroyToAnUnloadedParentInASceneLoad", LetGoIn::OnDestroy, DropTo::Outside, Ending::SceneLoad,
     false},
};

INSTANTIATE_TEST_SUITE_P(Holders, LetGoWhileDestroyedTest, ::testing::ValuesIn(kLetGoCases),
                         testsupport::CaseName());

TEST(Destruction, TheWorldsEndTakesWhatADyingHolderLetGoOf) {
    int heldDestroys = 0;
    {
        World world;
        HeldObjectScene scene;
        // Build ignores the name, the ending and the survives flag, so their values have no effect
        // here.
        scene.Build(world, LetGoCase{"", LetGoIn::OnDisable, DropTo::Root, Ending::Destroy, false});
        scene.held->AddComponent<DestroyCounter>().out = &heldDestroys;
        world.Step(0.02f);
    }
    // The hand lets go while the world itself is ending. The held object must still be destroyed,
    // and once: 0 would mean it was forgotten, 2 that both the hand's walk and the world took it.
    EXPECT_EQ(heldDestroys, 1);
}

TEST(Destruction, TheWalkTakesWhatACallbackMovesIntoTheDyingTree) {
    World world;
    Ref<GameObject> box = &world.CreateGameObject("Box");
    Ref<GameObject> stray = &world.CreateGameObject("Stray");
    int strayDestroys = 0;
    stray->AddComponent<DestroyCounter>().out = &strayDestroys;
    // The reverse of Holder: it pulls an outside object into the tree while that tree is being
    // switched off.
    struct Grabber : Behaviour {
        Ref<Transform> pull;
        void OnDisable() override {
            if (pull) pull->SetParent(&transform());
        }
    };
    box->AddComponent<Grabber>().pull = &stray->transform();
    world.Step(0.02f);
    world.Destroy(box.get());
    world.Step(0.02f);
    // The stray joined after the destruction had begun, yet it must go with the box and get its
    // OnDestroy exactly once.
    EXPECT_FALSE(box);
    EXPECT_FALSE(stray);
    EXPECT_EQ(strayDestroys, 1);
}

// What a deferred destroy takes is the tree as it stands at the end of the frame.
struct MoveCase {
    const char* name;
    bool moveOut;  // out of the destroyed tree; otherwise a free object moves in
};

class DeferredDestroyTreeTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DeferredDestroyTreeTest, TakesTheTreeAsItStandsAtTheEndOfTheFrame) {
    const MoveCase& c = GetParam();
    World world;
    Ref<GameObject> gun = &world.CreateGameObject("Gun");
    auto& slot = world.CreateGameObject("Slot", &gun->transform());
    Ref<GameObject> magazine = &world.CreateGameObject("Magazine", c.moveOut ? &slot.transform() : nullptr);
    Ticker& ticker = magazine->AddComponent<Ticker>();
    // A child of the magazine, to check that the request reaches or leaves objects below the moved
    // one as well.
    Ref<GameObject> round = &world.CreateGameObject("Round", &magazine->transform());
    world.Step(0.02f);

    world.Destroy(gun.get());
    // The move falls between the request and the end of the frame, when the destruction is carried
    // out.
    magazine->transform().SetParent(c.moveOut ? nullptr : &slot.transform());
    // The answer follows the current parents: moving out clears the request inherited from the
    // gun, moving in takes it on at once.
    EXPECT_EQ(magazine->destroyRequested(), !c.moveOut);
    EXPECT_EQ(round->destroyRequested(), !c.moveOut);
    world.Step(0.02f);

    EXPECT_FALSE(gun);
    EXPECT_EQ(static_cast<bool>(magazine), c.moveOut);
    EXPECT_EQ(static_cast<bool>(round), c.moveOut);
    // In the other case the magazine is gone, and the ticker reference with it.
    if (!c.moveOut) return;
    EXPECT_EQ(world.Find("Magazine/Round"), round.get());
    const int updates = ticker.updates;
    world.Step(0.02f);
    EXPECT_EQ(ticker.updates, updates + 1);
    // The magazine left before the destruction ran, so it was not switched off even for a moment.
    EXPECT_EQ(ticker.disables, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, DeferredDestroyTreeTest,
                         ::testing::Values(MoveCase{"MovedOutLivesOn", true},
                                           MoveCase{"MovedInIsTaken", false}),
                         testsupport::CaseName());

TEST(Destruction, AnObjectDestroyedItselfStaysDoomedWhenMovedOut) {
    World world;
    Ref<GameObject> parent = &world.CreateGameObject("Parent");
    Ref<GameObject> child = &world.CreateGameObject("Child", &parent->transform());
    // The child gets a request of its own besides the one inherited from its parent. Leaving the
    // parent lifts only the inherited one, so the child is still destroyed, unlike the magazine
    // that moved out above.
    world.Destroy(child.get());
    world.Destroy(parent.get());
    child->transform().SetParent(nullptr);
    world.Step(0.02f);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
}

TEST(Destruction, ACopyMadeBeforeADeferredDestroyRunsIsCompleteAndKeepsNoMark) {
    World world;
    Ref<GameObject> barrel = &world.CreateGameObject("Barrel");
    auto& lid = world.CreateGameObject("Lid", &barrel->transform());
    world.CreateGameObject("Handle", &lid.transform()).AddComponent<Ticker>();
    world.Destroy(barrel.get());
    // The barrel is already marked but still whole, since its destruction waits for the end of the
    // frame. The copy therefore gets all levels, and it must not take over the mark or the next
    // step would destroy it too.
    Ref<GameObject> copy = &world.Instantiate(*barrel);
    EXPECT_FALSE(copy->destroyRequested());
    world.Step(0.02f);
    EXPECT_FALSE(barrel);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->transform().childCount(), 1);
    // The path goes through both levels below the copy, so a copy that stopped after the lid would
    // fail here.
    EXPECT_NE(copy->transform().Find("Lid/Handle"), nullptr);
    EXPECT_NE(copy->GetComponentInChildren<Ticker>(), nullptr);
}

}  // namespace
