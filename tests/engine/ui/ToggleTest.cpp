/*
 * Checks when a Toggle reports a change and how a ToggleGroup keeps exactly one of its toggles on
 * until switching off is allowed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

TEST(Toggle, ReportsChangesOnly) {
    World world;
    auto& toggle = world.CreateGameObject("Snap").AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // A new toggle is already on, so this is no change and only the next call is heard.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST(Toggle, AGroupKeepsOneOnAndRefusesSwitchingTheLastOneOff) {
    World world;
    auto& group = world.CreateGameObject("Hands").AddComponent<ToggleGroup>();
    auto& left = world.CreateGameObject("Left").AddComponent<Toggle>();
    auto& right = world.CreateGameObject("Right").AddComponent<Toggle>();
    // Switched off before joining, so the group starts with left as its only toggle on.
    right.SetIsOn(false);
    left.SetGroup(&group);
    right.SetGroup(&group);
    EXPECT_TRUE(left.isOn());
    right.SetIsOn(true);
    EXPECT_FALSE(left.isOn());
    // Refused, because right is the last one on.
    right.SetIsOn(false);
    EXPECT_TRUE(right.isOn());
    group.allowSwitchOff = true;
    right.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
