/*
 * Instantiates objects and checks what the copy takes over, what it redirects to its own tree and
 * what it leaves behind. References to objects inside the copied tree must lead to their
 * counterparts in the copy, while references to outside objects stay as they were. The same rule
 * is tested for component fields, button listeners and joints. Running state such as wake counts
 * and coroutines must not carry over, and one copy is made in the middle of a physics callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/RoutineScheduler.h"
#include "engine/World.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/ui/Button.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

class Points : public Behaviour {
public:
    float weight = 1.0f;
    std::vector<Ref<Transform>> points;
    Ref<GameObject> outside;
    int wakeCount = 0;
    // Stays -1 until Awake runs; afterwards it tells whether the children were already attached at
    // that moment.
    int childrenAtWake = -1;
    void Awake() override {
        ++wakeCount;
        childrenAtWake = transform().childCount();
    }
    // Runs on the copy before its Awake. Its fields still hold the original's values then, so
    // Remap turns references into the copied tree towards the copy and leaves the others alone.
    // Without the reset the copy would carry over the original's count of 1 and end at 2 instead
    // of 1.
    void OnCopied(CopyMap& map) override {
        map.Remap(points);
        map.Remap(outside);
        wakeCount = 0;  // run-time state does not carry over to the copy
    }
};

TEST(Copy, CopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    World world;
    auto& elsewhere = world.CreateGameObject("elsewhere");
    GameObject* original = nullptr;
    Points* p = nullptr;
    world.Build([&] {
        original = &world.CreateGameObject("Thing");
        p = &original->AddComponent<Points>();
        p->weight = 4.5f;
        p->outside = &elsewhere;
        for (int i = 0; i < 2; ++i)
            p->points.push_back(&world.CreateGameObject("Point", &original->transform()).transform());
    });
    // The original sits at x = 1 and the copy is asked for at x = 5, so the last check can tell a
    // given position from one carried over.
    original->transform().SetPosition({1, 0, 0});

    GameObject& copy = world.Instantiate(*original, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    auto* q = copy.GetComponent<Points>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(copy.name(), "Thing(Clone)");
    EXPECT_FLOAT_EQ(q->weight, 4.5f);
    ASSERT_EQ(q->points.size(), 2u);
    // Compared with the copy's own children; a reference copied as it stood would still give the
    // original's points.
    EXPECT_EQ(q->points[0].get(), copy.transform().GetChild(0));
    EXPECT_EQ(q->points[1].get(), copy.transform().GetChild(1));
    EXPECT_EQ(q->outside.get(), &elsewhere);
    EXPECT_EQ(q->wakeCount, 1);
    EXPECT_EQ(q->childrenAtWake, 2);  // woke once the copy was complete
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
}

TEST(Copy, AnInactiveTemplateCopiesInactiveAndDoesNotWake) {
    World world;
    auto& original = world.CreateGameObject("Template");
    // Switched off before Points is added, so the component does not wake on the template. The
    // copy's first wake comes with SetActive(true).
    original.SetActive(false);
    original.AddComponent<Points>();
    GameObject& copy = world.Instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Points>()->wakeCount, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Points>()->wakeCount, 1);
}

class Bulb : public Behaviour {
public:
    int lit = 0;
    void Light() { ++lit; }
};

// A panel (a button over a bulb) and a hall lamp outside it; the case binds the button.
struct BindCase {
    const char* name;
    // Gets both bulbs, so that each case can choose a target inside the copied panel or outside
    // it.
    std::function<void(Button&, Bulb& inner, Bulb& outside)> bind;
    int originalBulb, copiedBulb, hallLamp;  // lit after the copy's button is pressed
};

class CopiedListenerTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(CopiedListenerTest, ACopiedButtonCallsTheCopysTargetsInsideItsTreeAndKeepsTheRest) {
    const BindCase& c = GetParam();
    World world;
    Bulb& hall = world.CreateGameObject("Hall").AddComponent<Bulb>();
    GameObject* panel = nullptr;
    world.Build([&] {
        panel = &world.CreateGameObject("Panel");
        Button& button = panel->AddComponent<Button>();
        Bulb& bulb = world.CreateGameObject("Bulb", &panel->transform()).AddComponent<Bulb>();
        c.bind(button, bulb, hall);
    });
    GameObject& copy = world.Instantiate(*panel);

    // Only the copy's button is pressed, once. The three counts then show which bulb its listener
    // reached.
    copy.GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(panel->GetComponentInChildren<Bulb>()->lit, c.originalBulb);
    EXPECT_EQ(copy.GetComponentInChildren<Bulb>()->lit, c.copiedBulb);
    EXPECT_EQ(hall.lit, c.hallLamp);
    // One listener was bound, so the copy must hold exactly one, neither lost nor doubled.
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.GetListenerCount(), 1);
}

// A copy can redirect a target that was handed to AddListener and is passed to the call, as in the
// first two cases: 0, 1, 0. A reference captured in a lambda cannot be redirected, so the last two
// cases light the original's bulb: 1, 0, 0. Naming an owner does not change that, because the
// callable still uses its own capture.
const BindCase kBindCases[] = {
    {"MethodOfATargetInsideTheTree",
     [](Button& b, Bulb& in, Bulb&) { b.onClick.AddListener(in, &Bulb::Light); }, 0, 1, 0},
    {"CallbackTakingATargetInsideTheTree",
     [](Button& b, Bulb& in, Bulb&) { b.onClick.AddListener(in, [](Bulb& target) { target.Light(); }); }, 0,
     1, 0},
    {"MethodOfATargetOutsideTheTree",
     [](Button& b, Bulb&, Bulb& out) { b.onClick.AddListener(out, &Bulb::Light); }, 0, 0, 1},
    {"AnonymousCallbackKeepsWhatItCaptured",
     [](Button& b, Bulb& in, Bulb&) { b.onClick.AddListener([&in] { in.Light(); }); }, 1, 0, 0},
    {"OwnerBoundCallbackKeepsItsOwner",
     [](Button& b, Bulb& in, Bulb&) { b.onClick.AddListener(in, [&in] { in.Light(); }); }, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Bindings, CopiedListenerTest, ::testing::ValuesIn(kBindCases),
                         testsupport::CaseName());

// Starts its loop once, unless it already runs.
class Blinker : public Behaviour {
public:
    Coroutine loop;
    int blinks = 0;
    void Start() override {
        // The copy depends on this test too: if its handle still counted as running, Start would
        // skip the loop and the copy would never blink.
        if (!loop.IsRunning()) loop = StartCoroutine(Blink());
    }

private:
    Routine Blink() {
        for (;;) {
            ++blinks;
            // Gives control back until the next frame; without it the endless loop would never
            // return to the scheduler.
            co_await NextFrame();
        }
    }
};

TEST(Copy, ACopyCarriesNoRunningRoutineOfTheOriginal) {
    World world;
    Blinker& original = world.CreateGameObject("Blinker").AddComponent<Blinker>();
    world.Step(0.02f);
    ASSERT_TRUE(original.loop.IsRunning());

    Blinker& copy = *world.Instantiate(original.gameObject()).GetComponent<Blinker>();
    EXPECT_FALSE(copy.loop.IsRunning());
    // Stopping through the copy's handle, by either route, must not reach the original's loop,
    // which would happen if the handle had been copied along.
    copy.StopCoroutine(copy.loop);
    world.routines().Stop(copy.loop.get());
    EXPECT_TRUE(original.loop.IsRunning());

    world.Step(0.02f);
    EXPECT_TRUE(copy.loop.IsRunning()) << "the copy started its own loop";
    // One loop for each of the two blinkers; stopping the copy's below must leave the original's
    // running.
    EXPECT_EQ(world.routines().RunningCount(), 2);
    copy.StopCoroutine(copy.loop);
    EXPECT_TRUE(original.loop.IsRunning());
}

TEST(Copy, AJointPointsAtTheCopysBodyInsideTheTreeAndAtTheOriginalOutside) {
    World world;
    GameObject& post = physics_test::MakeBall(world, "Post", Vector3(5, 0, 0));
    GameObject* rig = nullptr;
    world.Build([&] {
        rig = &physics_test::MakeBall(world, "Rig", Vector3(0, 0, 0));
        GameObject& arm = physics_test::MakeBall(world, "Arm", Vector3(1, 0, 0));
        // Parented by hand so that the arm belongs to the tree that Instantiate copies; the post
        // stays outside it.
        arm.transform().SetParent(&rig->transform());
        arm.AddComponent<FixedJoint>().SetConnectedBody(rig->GetComponent<Rigidbody>());
        GameObject& tether = physics_test::MakeBall(world, "Tether", Vector3(2, 0, 0));
        tether.transform().SetParent(&rig->transform());
        tether.AddComponent<FixedJoint>().SetConnectedBody(post.GetComponent<Rigidbody>());
    });
    GameObject& copy = world.Instantiate(*rig);
    EXPECT_EQ(copy.transform().Find("Arm")->gameObject().GetComponent<FixedJoint>()->connectedBody(),
              copy.GetComponent<Rigidbody>());
    EXPECT_EQ(copy.transform().Find("Tether")->gameObject().GetComponent<FixedJoint>()->connectedBody(),
              post.GetComponent<Rigidbody>());
}

// Copies itself once, from inside its first trigger enter.
class SplitOnEnter : public physics_test::ContactLog {
public:
    bool split = false;
    void OnTriggerEnter(Collider& other) override {
        ContactLog::OnTriggerEnter(other);
        if (split) return;
        // Set before the copy is made, so the copy takes over true and does not split again on its
        // own enter. Otherwise each new ball would make another.
        split = true;
        Instantiate(gameObject(), transform().position(), transform().rotation());
    }
};

TEST(Copy, ACopyMadeInsideATriggerCallbackGetsItsOwnEnter) {
    World world;
    std::vector<std::string> notes;
    physics_test::MakeBox(world, "Zone", Vector3(0, 0, 0), Vector3(4, 4, 4))
        .GetComponent<BoxCollider>()
        ->SetIsTrigger(true);
    GameObject& ball = physics_test::MakeBall(world, "Ball", Vector3(0, 0, 0));
    // Without gravity the ball stays in the zone, so neither it nor its copy leaves and enters a
    // second time.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    ball.AddComponent<SplitOnEnter>().out = &notes;
    // Several steps leave room for the copy's enter to arrive, and for a repeated one to push a
    // count above 1.
    for (int i = 0; i < 5; ++i)
        world.Step(0.02f);
    EXPECT_EQ(physics_test::Count(notes, "Ball:TriggerEnter(Zone)"), 1);
    EXPECT_EQ(physics_test::Count(notes, "Ball(Clone):TriggerEnter(Zone)"), 1);
}

}  // namespace
