/*
 * Pins down when a World calls the callbacks of its components and services: on a scene build, at
 * run time, within a step, on destruction and at quit. Callbacks write their names through Note
 * into the vector that journal points at, and tests compare the list in order, so an extra or
 * misplaced call shows up as well as a missing one. Where setup makes notes of its own, they are
 * cleared before the part under test. Destroy takes effect in the following Step, so references
 * and counts are read after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Points at the notes of the running fixture and is null otherwise, in which case Note does
// nothing. TearDown resets it before the fixture's members are destroyed, so callbacks from the
// world's own teardown are not written anywhere.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

class Recorder : public Behaviour {
public:
    // Outside World::Build a component wakes inside AddComponent, before the caller can set this,
    // so its Awake and OnEnable are noted under the default "r".
    std::string label = "r";
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void Update() override { Note(label + ".Update"); }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnBeforeRender() override { Note(label + ".OnBeforeRender"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
    void OnApplicationQuit() override { Note(label + ".OnApplicationQuit"); }
};

class Partner : public Behaviour {};

// Looks at its siblings and its settings when it wakes.
class Looker : public Behaviour {
public:
    int setting = 0;
    bool sawPartner = false;
    bool sawChild = false;
    // Starts at -1 so that a component that never woke differs from one that woke with the default
    // setting 0.
    int settingAtWake = -1;
    void Awake() override {
        sawPartner = GetComponent<Partner>() != nullptr;
        // The child count is required too, so a Partner found while this object has no children
        // does not count as a child's.
        sawChild = GetComponentInChildren<Partner>() != nullptr && transform().childCount() > 0;
        settingAtWake = setting;
    }
};

class StartChecker : public Behaviour {
public:
    bool startedBeforeFixed = false;
    bool fixedSeen = false;
    // Becomes true only if no FixedUpdate came before Start; the initial false also covers a Start
    // that never ran.
    void Start() override { startedBeforeFixed = !fixedSeen; }
    void FixedUpdate() override { fixedSeen = true; }
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> notes;
    World world;
    void SetUp() override { journal = &notes; }
    void TearDown() override { journal = nullptr; }
};

TEST_F(LifecycleTest, SceneBuildWakesAfterTheWholeTreeExists) {
    Looker* looker = nullptr;
    // Waking is held back until the builder returns, which is why Looker can find a sibling and a
    // child that are created after it.
    world.Build([&] {
        auto& root = world.CreateGameObject("root");
        looker = &root.AddComponent<Looker>();
        looker->setting = 7;           // set by the builder after the component was added
        root.AddComponent<Partner>();  // a sibling added after the waking component
        auto& child = world.CreateGameObject("child", &root.transform());
        child.AddComponent<Partner>();
    });
    EXPECT_TRUE(looker->sawPartner);
    EXPECT_TRUE(looker->sawChild);
    EXPECT_EQ(looker->settingAtWake, 7);
}

TEST_F(LifecycleTest, RuntimeAddComponentWakesInsideTheCall) {
    auto& go = world.CreateGameObject("go");
    auto& looker = go.AddComponent<Looker>();
    looker.setting = 3;
    EXPECT_EQ(looker.settingAtWake, 0);  // woke before the field was written
    EXPECT_TRUE(looker.awoken());
}

TEST_F(LifecycleTest, WakeOrderIsHierarchyOrderAndStartPrecedesTheFirstSteps) {
    world.Build([&] {
        auto& a = world.CreateGameObject("a");
        auto& b = world.CreateGameObject("b");
        auto& a1 = world.CreateGameObject("a1", &a.transform());
        // Components are added in the order b, a1, a, while the hierarchy order is a, a1, b. The
        // two differ on purpose: waking and Start follow the hierarchy, the step callbacks follow
        // creation, and equal orders could not tell them apart.
        b.AddComponent<Recorder>().label = "b";
        a1.AddComponent<Recorder>().label = "a1";
        a.AddComponent<Recorder>().label = "a";
    });
    EXPECT_EQ(notes, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake",
                                               "b.OnEnable"}));
    notes.clear();
    world.Step(0.02f);
    // Start in wake order; the steps in creation order of the components.
    std::vector<std::string> expected = {
        "a.Start",       "a1.Start",     "b.Start",          "b.FixedUpdate",     "a1.FixedUpdate",
        "a.FixedUpdate", "b.Update",     "a1.Update",        "a.Update",          "b.LateUpdate",
        "a1.LateUpdate", "a.LateUpdate", "b.OnBeforeRender", "a1.OnBeforeRender", "a.OnBeforeRender"};
    EXPECT_EQ(notes, expected);
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedStep) {
    auto& checker = world.CreateGameObject("c").AddComponent<StartChecker>();
    world.Step(0.05f);
    EXPECT_TRUE(checker.started());
    EXPECT_TRUE(checker.startedBeforeFixed);
    EXPECT_TRUE(checker.fixedSeen);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndSwitchedOffComponentsGetNoSteps) {
    auto& go = world.CreateGameObject("go");
    go.SetActive(false);
    // On an inactive object even Awake waits, so nothing is noted until SetActive(true) brings
    // Awake and OnEnable together.
    auto& r = go.AddComponent<Recorder>();
    EXPECT_TRUE(notes.empty());
    go.SetActive(true);
    EXPECT_EQ(notes, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    notes.clear();
    // Switched off before its first step, the component has not had Start yet. Start stays pending
    // through the disabled step and comes after the second OnEnable.
    r.SetEnabled(false);
    world.Step(0.02f);
    EXPECT_EQ(notes, (std::vector<std::string>{"r.OnDisable"}));
    notes.clear();
    r.SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(notes.front(), "r.OnEnable");
    EXPECT_EQ(notes[1], "r.Start");
}

TEST_F(LifecycleTest, DestructionIsDeferredAndReferencesReadEmptyAfterwards) {
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child", &parent.transform());
    Ref<Recorder> childRecorder = &child.AddComponent<Recorder>();
    childRecorder->label = "child";
    Ref<GameObject> parentRef = &parent;
    world.Step(0.02f);
    notes.clear();

    // Destroying the parent takes the child with it. The parent carries no Recorder, so the notes
    // name the child alone.
    world.Destroy(&parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    EXPECT_TRUE(childRecorder);
    world.Step(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder.get(), nullptr);
    EXPECT_EQ(notes, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto& go = world.CreateGameObject("go");
    Ref<Recorder> r = &go.AddComponent<Recorder>();
    // Destroying through a component pointer removes that component, while the same call with a
    // GameObject pointer removes the whole object; the object count of 1 afterwards shows the
    // difference.
    world.Destroy(r.get());
    world.Step(0.02f);
    EXPECT_FALSE(r);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    Ref<GameObject> go = &world.CreateGameObject("go");
    world.Destroy(go.get(), 0.1f);
    // With the scale at 0 the twenty steps add no scaled time, so the 0.1 s delay does not
    // advance.
    world.SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(go);
    world.SetTimeScale(1.0f);
    // Four steps make 0.08 s of scaled time, short of 0.1. Two more make 0.12, which is past it;
    // the fifth lands almost exactly on 0.1, where float rounding could decide, so nothing is
    // checked between them.
    for (int i = 0; i < 4; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(go);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, QuitCallsQuitCallbacksBeforeDestroy) {
    world.CreateGameObject("go").AddComponent<Recorder>();
    world.Step(0.02f);
    notes.clear();
    world.Quit();
    EXPECT_EQ(notes, (std::vector<std::string>{"r.OnApplicationQuit", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(world.hasQuit());
}

class Counter : public Behaviour {
public:
    // Both statics belong to the class and outlive any single world, so without a reset at world
    // teardown a later world would start with the listeners and values of an earlier one.
    static StaticEvent<> ping;
    static StaticValue<int> instances;
};
StaticEvent<> Counter::ping;
StaticValue<int> Counter::instances{0};

TEST(WorldTearDown, ClearsClassWideState) {
    {
        // The world lives in an inner block so that its destructor has run before the expectations
        // below look at the statics.
        World w;
        Counter::ping.AddListener([] {});
        *Counter::instances = 5;
    }
    EXPECT_EQ(Counter::ping.GetListenerCount(), 0);
    EXPECT_EQ(*Counter::instances, 0);
}

}  // namespace

namespace {

// Notes where the world calls a service's render hook.
class RenderProbe : public WorldService {
public:
    void OnBeforeRender() override { Note("service.OnBeforeRender"); }
    void OnRender() override { Note("service.OnRender"); }
    void OnFrameEnd() override { Note("service.OnFrameEnd"); }
};

class GuiRecorder : public Behaviour {
public:
    void OnBeforeRender() override { Note("c.OnBeforeRender"); }
    void OnGUI() override { Note("c.OnGUI"); }
    void Start() override { StartCoroutine(AtEndOfFrame()); }
    Routine AtEndOfFrame() {
        // The loop has no exit of its own: the routine rests at the wait and notes one line for
        // each end of frame it is resumed in.
        for (;;) {
            co_await WaitForEndOfFrame();
            Note("routine.EndOfFrame");
        }
    }
};

}  // namespace

TEST_F(LifecycleTest, RenderRunsAfterTheGuiPassAndBeforeEndOfFrameRoutines) {
    // The returned service is not needed; asking for it is enough to have the world call the
    // probe's hooks.
    world.Service<RenderProbe>();
    world.CreateGameObject("c").AddComponent<GuiRecorder>();
    // This first step runs Start, which launches the end-of-frame routine. Its notes are dropped
    // so that the second step shows an ordinary frame without start-up work.
    world.Step(0.02f);
    notes.clear();
    world.Step(0.02f);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"c.OnBeforeRender", "service.OnBeforeRender", "c.OnGUI",
                                        "service.OnRender", "routine.EndOfFrame", "service.OnFrameEnd"}));
}
