/*
 * Checks which objects get enter and exit events, and in what order, as the pointer moves between
 * objects in a small fixed tree. Each test builds a HoverTree, moves the pointer through its
 * module, and compares the recorded log with the expected names. The pointer data's hovered list
 * is compared as well, since it also holds objects that record nothing. The log has to be emptied
 * after a preparing move, or its events would mix with those under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UITestScene.h"
#include "support/CaseNames.h"

namespace engine {
namespace {
using ui_testing::HoverModule;
using ui_testing::UIScene;
using Names = std::vector<std::string>;

// Root > A > (A1, A2, Plain > Deep); Root > B. Every object records its events except Plain.
struct HoverTree : UIScene {
    HoverModule* module = nullptr;

    HoverTree() {
        module = &events->gameObject().AddComponent<HoverModule>();
        GameObject& root = Make("Root", nullptr);
        GameObject& a = Make("A", &root);
        Make("A1", &a);
        Make("A2", &a);
        // Made without Record, so Plain can turn up in the hovered list but never in the log.
        GameObject& plain = world.CreateGameObject("Plain", &a.transform());
        Make("Deep", &plain);
        Make("B", &root);
    }
    GameObject& Make(const std::string& name, GameObject* parent) {
        GameObject& go = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        Record(go);
        return go;
    }
    // An empty name gives null, which means pointing at nothing.
    GameObject* Named(const std::string& name) { return name.empty() ? nullptr : world.Find(name); }
    void MoveTo(const std::string& name) { module->MoveTo(*data, Named(name)); }
    Names Hovered() const {
        Names names;
        // A handle whose object is gone is listed as "?", so a stale entry fails the comparison
        // instead of being dereferenced.
        for (const auto& h : data->hovered)
            names.push_back(h ? h->name() : "?");
        return names;
    }
};

struct HoverCase {
    std::string name;
    std::string from, to;  // empty: nothing
    Names events;
    Names hoveredAfter;
};

void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

class HoverSequenceTest : public ::testing::TestWithParam<HoverCase> {};

TEST_P(HoverSequenceTest, ExitsAndEntersStopShortOfTheCommonAncestor) {
    const HoverCase& c = GetParam();
    HoverTree tree;
    tree.MoveTo(c.from);
    // Drops the events of the starting move.
    tree.TakeLog();
    tree.MoveTo(c.to);
    EXPECT_EQ(tree.TakeLog(), c.events);
    EXPECT_EQ(tree.Hovered(), c.hoveredAfter);
    EXPECT_EQ(tree.data->pointerEnter.get(), tree.Named(c.to));
}

// Entries that stay hovered keep their place and new ones are appended: A gives {A, Root}, and
// moving on to A1 gives {A, Root, A1}. From A1 to B the common ancestor is Root, so it gets
// neither event.
const HoverCase kHoverCases[] = {
    {"ParentToChild", "A", "A1", {"enter:A1"}, {"A", "Root", "A1"}},
    {"ChildToParent", "A1", "A", {"exit:A1"}, {"A", "Root"}},
    {"SiblingToSibling", "A1", "A2", {"exit:A1", "enter:A2"}, {"A", "Root", "A2"}},
    {"AcrossBranches", "A1", "B", {"exit:A1", "exit:A", "enter:B"}, {"Root", "B"}},
    {"IntoNothing", "A1", "", {"exit:A1", "exit:A", "exit:Root"}, {}},
    {"NothingToNestedChild", "", "A1", {"enter:A1", "enter:A", "enter:Root"}, {"A1", "A", "Root"}},
    {"ThroughAnObjectWithoutHandlers",
     "",
     "Deep",
     {"enter:Deep", "enter:A", "enter:Root"},
     {"Deep", "Plain", "A", "Root"}},
    {"SameTargetAgain", "A1", "A1", {}, {"A1", "A", "Root"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HoverSequenceTest, ::testing::ValuesIn(kHoverCases), testsupport::CaseName());

TEST(HoverTest, AHoveredObjectThatWasDestroyedIsLeftForTheNewTarget) {
    HoverTree tree;
    tree.MoveTo("A1");
    Destroy(*tree.Named("A1"));
    // The step completes the destruction before the pointer moves again.
    tree.world.Step(0.02f);
    tree.TakeLog();
    tree.MoveTo("B");
    // The pointer's old target is gone: what it still hovers gets exits, then B and its parent enters.
    EXPECT_EQ(tree.TakeLog(), (Names{"exit:A", "exit:Root", "enter:B", "enter:Root"}));
    EXPECT_EQ(tree.Hovered(), (Names{"B", "Root"}));
}

TEST(HoverTest, SwitchedOffHandlersAreSkippedOnTheWay) {
    HoverTree tree;
    // Only the recorder on A is off; Root above it must still get its enter.
    tree.Named("A")->GetComponent<ui_testing::EventRecorder>()->SetEnabled(false);
    tree.MoveTo("A1");
    EXPECT_EQ(tree.TakeLog(), (Names{"enter:A1", "enter:Root"}));
}

}  // namespace
}  // namespace engine
