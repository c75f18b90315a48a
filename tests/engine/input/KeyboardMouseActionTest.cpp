/*
 * Checks actions bound to a world's keyboard and mouse. KeyboardWorld creates the two input
 * services, tests set keys, buttons or motion on LegacyInput, and World::Step makes that input
 * visible to the actions. Parameterised suites cover each key's control path, both orders of
 * creating the services, and four keys combined into one vector; single tests cover mouse motion,
 * unknown controls and the layout of composite bindings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/LegacyInput.h"
#include "support/CaseNames.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Actions on the keyboard and mouse of a world; the services are made in the order a case asks.
struct KeyboardWorld {
    // Asking for a service creates it on first use. Requesting InputSystem up front makes it the
    // older of the two; with false it is first requested after LegacyInput.
    explicit KeyboardWorld(bool inputSystemFirst = true) {
        if (inputSystemFirst) world.Service<InputSystem>();
        keys = &world.Service<LegacyInput>();
        system = &world.Service<InputSystem>();
    }

    // Returns the action already enabled, since a new one starts disabled and would read zero. The
    // caller must keep the pointer, because the system does not own it.
    std::shared_ptr<InputAction> Action(const std::string& path,
                                        InputActionType type = InputActionType::Button) {
        auto action = system->CreateAction("a", type, path);
        action->Enable();
        return action;
    }

    World world;
    LegacyInput* keys = nullptr;
    InputSystem* system = nullptr;
};

class KeyPathTest : public ::testing::TestWithParam<KeyCode> {};

TEST_P(KeyPathTest, EveryKeyHasAPathThatReadsAndPerformsIt) {
    KeyboardWorld scene;
    const KeyCode key = GetParam();
    auto action = scene.Action("<Keyboard>/" + std::string(KeyControlName(key)));
    // One idle frame first, so the press that follows is a real change from up to down.
    scene.world.Step(kFrame);
    EXPECT_EQ(action->ReadFloat(), 0.0f);

    scene.keys->SetKey(key, true);
    scene.world.Step(kFrame);
    EXPECT_EQ(action->ReadFloat(), 1.0f);
    EXPECT_TRUE(action->WasPerformedThisFrame());
    scene.world.Step(kFrame);
    EXPECT_FALSE(action->WasPerformedThisFrame());  // held, not pressed again
    EXPECT_TRUE(action->IsPressed());
}

std::vector<KeyCode> AllKeys() {
    std::vector<KeyCode> keys;
    // Takes each value from 1 up to but not including Count as a key, so the enumerators must stay
    // contiguous.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        keys.push_back(static_cast<KeyCode>(i));
    return keys;
}

// The Key prefix keeps the test name from starting with a digit or being empty once the control
// name is cleaned up.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPathTest, ::testing::ValuesIn(AllKeys()),
                         [](const ::testing::TestParamInfo<KeyCode>& info) {
                             return "Key" + testsupport::TestName(KeyControlName(info.param));
                         });

TEST(KeyControlNames, AreUniqueAndReadBackIgnoringCase) {
    for (KeyCode key : AllKeys()) {
        const std::string name(KeyControlName(key));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(KeyFromControlName(name), key) << name;
        std::string upper = name;
        // toupper is undefined for negative values, so the character passes through unsigned char
        // first.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(KeyFromControlName(upper), key) << upper;
    }
    // Failed lookups are quiet in both directions: an unknown name gives None, and None or Count
    // gives an empty name.
    EXPECT_EQ(KeyFromControlName("f13"), KeyCode::None);
    EXPECT_EQ(KeyFromControlName(""), KeyCode::None);
    EXPECT_TRUE(KeyControlName(KeyCode::None).empty());
    EXPECT_TRUE(KeyControlName(KeyCode::Count).empty());
}

// The parameter says whether InputSystem is created before the keyboard; a press must reach the
// action in the same frame either way.
class ServiceOrderTest : public ::testing::TestWithParam<bool> {};

TEST_P(ServiceOrderTest, AKeyPressedBetweenFramesIsPerformedInTheNextFrame) {
    KeyboardWorld scene(GetParam());
    auto action = scene.Action("<Keyboard>/space");
    scene.world.Step(kFrame);
    scene.keys->SetKey(KeyCode::Space, true);
    scene.world.Step(kFrame);
    EXPECT_TRUE(action->WasPerformedThisFrame());
    scene.keys->SetKey(KeyCode::Space, false);
    scene.world.Step(kFrame);
    EXPECT_FALSE(action->IsPressed());
    // If both services advanced the keyboard in one frame, the second pass would compare the
    // released key with itself and GetKeyUp would be false.
    EXPECT_TRUE(scene.keys->GetKeyUp(KeyCode::Space));  // the keyboard latched once, not twice
}

INSTANTIATE_TEST_SUITE_P(Order, ServiceOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InputSystemMadeFirst" : "KeyboardMadeFirst";
                         });

TEST(MousePaths, ButtonsAndThisFramesMotion) {
    KeyboardWorld scene;
    auto left = scene.Action("<Mouse>/leftButton");
    auto right = scene.Action("<Mouse>/rightButton");
    auto middle = scene.Action("<Mouse>/middleButton");
    auto delta = scene.Action("<Mouse>/delta", InputActionType::Value);

    // Index 1 is the right button. The left and middle actions are read as well, to show that the
    // index is not mixed up.
    scene.keys->SetMouseButton(1, true);
    // Moves made between two frames add up: (3, -2) plus (1, 0.5) gives (4, -1.5). The next step
    // starts again from zero.
    scene.keys->MoveMouse({3.0f, -2.0f});
    scene.keys->MoveMouse({1.0f, 0.5f});
    scene.world.Step(kFrame);
    EXPECT_EQ(left->ReadFloat(), 0.0f);
    EXPECT_EQ(right->ReadFloat(), 1.0f);
    EXPECT_TRUE(right->WasPerformedThisFrame());
    EXPECT_EQ(middle->ReadFloat(), 0.0f);
    EXPECT_EQ(delta->ReadVector2(), glm::vec2(4.0f, -1.5f));
    EXPECT_TRUE(delta->WasPerformedThisFrame());

    scene.world.Step(kFrame);
    EXPECT_EQ(delta->ReadVector2(), glm::vec2(0.0f));  // no motion in this frame
    EXPECT_EQ(delta->ReadFloat(), 0.0f);
}

TEST(KeyboardMousePaths, UnknownControlsAreUnresolvedAndReadZero) {
    KeyboardWorld scene;
    LogBook log;
    int logFrame = 0;
    Debug::SetLogBook(&log, &logFrame);
    const std::vector<std::string> paths = {"<Keyboard>/f13", "<Keyboard>/",     "<Keyboard>{LeftHand}/w",
                                            "<Mouse>/scroll", "<Mouse>/button4", "<Mouse>{RightHand}/delta"};
    std::vector<std::shared_ptr<InputAction>> actions;
    for (const auto& path : paths) {
        // Parsed here directly and once more when the action is created below, which is why two
        // warnings per path are expected, 12 for the six paths.
        const auto control = InputControlPath::Parse(path);
        EXPECT_FALSE(control.resolved()) << path;
        actions.push_back(scene.Action(path));
    }
    // Holds down all the keys and moves the mouse, so an action wrongly tied to some real control
    // would read non-zero.
    for (int key = 1; key < static_cast<int>(KeyCode::Count); ++key)
        scene.keys->SetKey(static_cast<KeyCode>(key), true);
    scene.keys->SetMouseButton(0, true);
    scene.keys->MoveMouse({5.0f, 5.0f});
    scene.world.Step(kFrame);
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->ReadFloat(), 0.0f) << paths[i];
        EXPECT_FALSE(actions[i]->WasPerformedThisFrame()) << paths[i];
    }
    EXPECT_EQ(log.Count("not understood"), 2 * static_cast<int>(paths.size()));
    // The log is a local variable, so Debug must let go of it before the test returns.
    Debug::SetLogBook(nullptr, nullptr);
}

// Held keys and the vector they should make. PrintTo makes failure messages show the case name and
// not the raw bytes of the struct.
struct CompositeCase {
    std::string name;
    std::vector<KeyCode> held;
    glm::vec2 expected;
    friend void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }
};

class CompositeTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeTest, FourKeysMakeOneVectorNoLongerThanOne) {
    KeyboardWorld scene;
    auto move = scene.system->CreateAction("move", InputActionType::Value);
    // The order of the arguments is up, down, left, right, with up as +y and right as +x.
    move->AddCompositeBinding2D("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
    move->Enable();
    for (KeyCode key : GetParam().held)
        scene.keys->SetKey(key, true);
    scene.world.Step(kFrame);
    const glm::vec2 value = move->ReadVector2();
    EXPECT_NEAR(value.x, GetParam().expected.x, 1e-6f);
    EXPECT_NEAR(value.y, GetParam().expected.y, 1e-6f);
    // Depends on the combined vector and not on the keys: W and S held together cancel out, so the
    // action does not perform although two keys are down.
    EXPECT_EQ(move->WasPerformedThisFrame(), GetParam().expected != glm::vec2(0.0f));
}

// Two keys at right angles would give (1, 1) with length 1.414; scaled back to length 1, each
// component is about 0.707.
const float kDiagonal = 1.0f / std::sqrt(2.0f);

// With three keys, W and S cancel first and D alone remains, so the result is the full (1, 0) and
// not a shortened diagonal.
INSTANTIATE_TEST_SUITE_P(
    Keys, CompositeTest,
    ::testing::Values(CompositeCase{"none", {}, {0.0f, 0.0f}},
                      CompositeCase{"up", {KeyCode::W}, {0.0f, 1.0f}},
                      CompositeCase{"down", {KeyCode::S}, {0.0f, -1.0f}},
                      CompositeCase{"left", {KeyCode::A}, {-1.0f, 0.0f}},
                      CompositeCase{"right", {KeyCode::D}, {1.0f, 0.0f}},
                      CompositeCase{"up right", {KeyCode::W, KeyCode::D}, {kDiagonal, kDiagonal}},
                      CompositeCase{"down left", {KeyCode::S, KeyCode::A}, {-kDiagonal, -kDiagonal}},
                      CompositeCase{"up and down cancel", {KeyCode::W, KeyCode::S}, {0.0f, 0.0f}},
                      CompositeCase{"three keys", {KeyCode::W, KeyCode::S, KeyCode::D}, {1.0f, 0.0f}},
                      CompositeCase{
                          "all four", {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D}, {0.0f, 0.0f}}),
    testsupport::CaseName{});

// Needs no system or world, because the list of bindings belongs to the action itself. Entry 0
// stands for the composite and entries 1 to 4 are its parts.
TEST(CompositeBindings, ListTheCompositeThenItsFourNamedParts) {
    InputAction action("move", InputActionType::Value);
    action.AddCompositeBinding2D("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
    ASSERT_EQ(action.bindings().size(), 5u);
    EXPECT_TRUE(action.bindings()[0].isComposite);
    const char* parts[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i) {
        // Shifted by one to skip the composite entry, so parts[0], up, is compared with binding 1.
        EXPECT_TRUE(action.bindings()[static_cast<size_t>(i + 1)].isPartOfComposite);
        EXPECT_EQ(action.bindings()[static_cast<size_t>(i + 1)].name, parts[i]);
    }
}

}  // namespace
}  // namespace engine
