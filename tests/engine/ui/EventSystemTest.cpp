/*
 * Checks how UI events reach their handlers, how the selection changes, and which event system and
 * input module are in charge. UIScene supplies a world with an event system, event data and
 * recorders that log each event as "kind:object". The tests compare that log in order, and since
 * TakeLog also empties it, each comparison covers what came after the last one. The module tests
 * count processed frames instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventDispatch.h"
#include "engine/ui/UITestScene.h"

namespace engine {
namespace {
using ui_testing::EventRecorder;
using ui_testing::HoverModule;
using ui_testing::UIScene;
using Names = std::vector<std::string>;

// A handler that selects another object from inside its own select event.
class Reselector : public Component, public SelectHandler {
public:
    Ref<GameObject> other;
    void OnSelect(BaseEventData& data) override {
        // This call arrives while the event system is still busy with the first selection, which
        // is the case the refusal test needs.
        if (data.eventSystem()) data.eventSystem()->SetSelectedGameObject(other.get());
    }
};

TEST(EventDeliveryTest, ExecuteReachesEveryActiveEnabledHandlerOnTheTargetInComponentOrder) {
    UIScene s;
    GameObject& target = s.world.CreateGameObject("Target");
    s.Record(target);
    EventRecorder& off = s.Record(target);
    s.Record(target);
    off.SetEnabled(false);
    EXPECT_TRUE(EventDispatch::Execute(&target, *s.data, &PointerClickHandler::OnPointerClick));
    EXPECT_EQ(s.TakeLog(), (Names{"click:Target", "click:Target"}));

    GameObject& child = s.world.CreateGameObject("Child", &target.transform());
    // Execute does not climb to the parent: the child has no handler, so the recorders on Target
    // stay silent.
    EXPECT_FALSE(EventDispatch::Execute(&child, *s.data, &PointerClickHandler::OnPointerClick));
    EXPECT_FALSE(
        EventDispatch::Execute<PointerClickHandler>(nullptr, *s.data, &PointerClickHandler::OnPointerClick));
    EXPECT_EQ(s.TakeLog(), Names{});
}

TEST(EventDeliveryTest, TheNearestHandlerUpwardsTakesTheEventItselfFirst) {
    UIScene s;
    GameObject& top = s.world.CreateGameObject("Top");
    s.Record(top);
    GameObject& middle = s.world.CreateGameObject("Middle", &top.transform());
    GameObject& leaf = s.world.CreateGameObject("Leaf", &middle.transform());
    // The return value is the object that handled the event, here two levels above the start.
    EXPECT_EQ(EventDispatch::ExecuteHierarchy(&leaf, *s.data, &PointerClickHandler::OnPointerClick), &top);
    EventRecorder& own = s.Record(leaf);
    EXPECT_EQ(EventDispatch::ExecuteHierarchy(&leaf, *s.data, &PointerClickHandler::OnPointerClick), &leaf);
    own.gameObject().SetActive(false);
    // An inactive handler is passed by, even on the start object.
    EXPECT_EQ(EventDispatch::GetEventHandler<PointerClickHandler>(&leaf), &top);
    // GetEventHandler finds a handler without calling it, so just the two executed clicks are
    // logged.
    EXPECT_EQ(s.TakeLog(), (Names{"click:Top", "click:Leaf"}));
    EXPECT_EQ(EventDispatch::GetEventHandler<PointerClickHandler>(nullptr), nullptr);
}

TEST(SelectionTest, ChangingTheSelectionDeselectsTheOldAndSelectsTheNew) {
    UIScene s;
    GameObject& a = s.world.CreateGameObject("A");
    GameObject& b = s.world.CreateGameObject("B");
    s.Record(a);
    s.Record(b);
    s.events->SetSelectedGameObject(&a);
    s.events->SetSelectedGameObject(&a);
    s.events->SetSelectedGameObject(&b);
    s.events->SetSelectedGameObject(nullptr);
    // Selecting A a second time adds no event, and the old object is deselected before the new one
    // is selected.
    EXPECT_EQ(s.TakeLog(), (Names{"select:A", "deselect:A", "select:B", "deselect:B"}));
    EXPECT_EQ(s.events->currentSelectedGameObject(), nullptr);
}

TEST(SelectionTest, AChangeFromInsideASelectEventIsRefusedWithAWarning) {
    UIScene s;
    GameObject& a = s.world.CreateGameObject("A");
    GameObject& b = s.world.CreateGameObject("B");
    a.AddComponent<Reselector>().other = &b;
    s.events->SetSelectedGameObject(&a);
    EXPECT_EQ(s.events->currentSelectedGameObject(), &a);
    EXPECT_TRUE(s.world.log().Contains(LogType::Warning,
                                       "Attempting to select B while already selecting an object."));
    // The guard must be lifted once the outer selection ends, or each later change would be
    // refused as well.
    EXPECT_FALSE(s.events->alreadySelecting());
}

TEST(SelectionTest, ADestroyedSelectionReadsAsNone) {
    UIScene s;
    GameObject& a = s.world.CreateGameObject("A");
    s.events->SetSelectedGameObject(&a);
    Destroy(a);
    // The step lets the requested destruction take effect before the selection is read.
    s.world.Step(0.02f);
    EXPECT_EQ(s.events->currentSelectedGameObject(), nullptr);
}

TEST(EventSystemTest, CurrentIsTheFirstEnabledEventSystem) {
    UIScene s;
    auto& second = s.world.CreateGameObject("Second").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), s.events);
    s.events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &second);
    s.events->SetEnabled(true);
    // Enabling a system again puts it behind those already enabled, so the order follows when
    // systems were enabled and not when they were created.
    EXPECT_EQ(EventSystem::current(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), s.events);
}

TEST(EventSystemTest, OnlyTheCurrentSystemProcessesItsFirstEnabledModuleEveryFrameEvenWhenPaused) {
    UIScene s;
    auto& off = s.events->gameObject().AddComponent<HoverModule>();
    auto& used = s.events->gameObject().AddComponent<HoverModule>();
    auto& spare = s.events->gameObject().AddComponent<HoverModule>();
    off.SetEnabled(false);
    GameObject& other = s.world.CreateGameObject("Other");
    other.AddComponent<EventSystem>();
    auto& otherModule = other.AddComponent<HoverModule>();
    s.world.Step(0.02f);
    s.world.SetTimeScale(0.0f);
    s.world.Step(0.02f);
    // One count per step, including the step at time scale 0. The disabled module, the spare one
    // behind it and the module of the second event system stay at zero.
    EXPECT_EQ(used.processed, 2);
    EXPECT_EQ(off.processed + spare.processed + otherModule.processed, 0);
    EXPECT_EQ(s.events->currentInputModule(), &used);
}

TEST(EventSystemTest, WithoutAnEventSystemNothingIsCurrent) {
    World world;
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST(InputModuleTest, TheFirstRaycastSkipsResultsWhoseObjectIsGone) {
    UIScene s;
    GameObject& gone = s.world.CreateGameObject("Gone");
    GameObject& kept = s.world.CreateGameObject("Kept");
    std::vector<RaycastResult> results(2);
    results[0].gameObject = &gone;
    results[1].gameObject = &kept;
    results[1].distance = 2.0f;
    // After this the reference gone must not be used. The result's own handle reads as empty,
    // which is how the search knows to skip it.
    s.world.DestroyImmediate(&gone);
    const RaycastResult first = BaseInputModule::FindFirstRaycast(results);
    EXPECT_EQ(first.gameObject.get(), &kept);
    EXPECT_FLOAT_EQ(first.distance, 2.0f);
    // An empty list gives a result without an object, so callers can test that field.
    EXPECT_FALSE(BaseInputModule::FindFirstRaycast({}).gameObject);
}

}  // namespace
}  // namespace engine
