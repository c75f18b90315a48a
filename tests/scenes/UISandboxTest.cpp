// The UI sandbox played by its scripted operator on the simulated devices, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/xr/XRDevices.h"
#include "scenes/UISandboxOperator.h"
#include "scenes/UISandboxScene.h"
#include "scenes/UISandboxTally.h"
#include "support/ScriptedSceneTest.h"
#include "ui/UIButtonCollider.h"
#include "ui/VRUISystem.h"

namespace game {
namespace {

// Loads the scene afresh for each test and lets the scripted operator work it. The helpers read
// the live pointer, components and tally, so the conditions given to RunUntil see the current
// frame.
class UISandboxTest : public testsupport::ScriptedSceneTest<UISandboxOperator> {
protected:
    void SetUp() override { Load(RegisterUISandboxScene, kUISandboxSceneName); }
    // Gives an empty name while the pointer is over nothing, so waiting conditions need no null
    // check.
    std::string Hovered() {
        engine::GameObject* over = Torvik::VRUISystem::Instance().EventData()->pointerEnter.get();
        return over ? over->name() : "";
    }
    // The object must be shown and carry a T, since neither lookup is checked and Find does not
    // return hidden objects.
    template <class T>
    T& Part(const char* path) {
        return *world.Find(path)->GetComponent<T>();
    }
    UISandboxSummary Summary() { return *UISandboxTally::Read(world); }
};

// The waits follow the order of the operator's script. Time only moves forward, so a wait moved
// behind a passing state, such as a hover or a drag, could miss it.
TEST_F(UISandboxTest, TheOperatorWorksTheMenuTypesWithThePointerAndTheFingertipAndClicksTheCube) {
    auto& field = Part<engine::InputField>(kSandboxFieldPath);
    auto& slider = Part<engine::Slider>(kSandboxSliderPath);
    engine::GameObject* keyboard = world.Find(kSandboxKeyboardName);
    ASSERT_EQ(keyboard, nullptr) << "the keyboard starts hidden";

    ASSERT_TRUE(RunUntil([&] { return Hovered() == "ClickButton"; }));
    // Hovering alone must not count as a click.
    EXPECT_EQ(Summary().clicks, 0);
    ASSERT_TRUE(RunUntil([&] { return Summary().clicks == 1; }));
    EXPECT_TRUE(world.Find("MenuCanvas/InfoPageB")->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return Summary().toggle; }));
    // Working the toggle must not add to the button's count.
    EXPECT_EQ(Summary().clicks, 1);

    // The slider moves from the frame after the press, and follows the drag.
    ASSERT_TRUE(RunUntil([&] { return Torvik::VRUISystem::Instance().DraggingObject.get() != nullptr; }));
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    Frame();
    EXPECT_NEAR(slider.value(), 0.2f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Torvik::VRUISystem::Instance().DraggingObject.get() == nullptr; }));
    // The drag took the slider from about 0.2 to 0.8, and the value must survive the release.
    EXPECT_NEAR(slider.value(), 0.8f, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return field.isFocused(); }));
    ASSERT_TRUE(RunUntil([&] { return world.Find(kSandboxKeyboardName) != nullptr; }));

    ASSERT_TRUE(RunUntil([&] { return field.text() == UISandboxOperator::kPointerText; }));
    // The full text "Hello 1x" has 8 characters, so a size above 7 means the final x has arrived.
    ASSERT_TRUE(RunUntil([&] { return field.text().size() > 7; }));
    EXPECT_EQ(field.text(), std::string(UISandboxOperator::kPointerText) + UISandboxOperator::kFingertipText);
    auto& key = Part<Torvik::UIButtonCollider>("KeyboardCanvas/Key x/Collider");
    // The fingertip is still inside the key when its character appears. The count must be back at
    // 0 by the end, so each entry needs its matching exit.
    EXPECT_EQ(key.pressersInside(), 1);

    ASSERT_TRUE(RunUntil([&] { return Summary().cubeClicks == 1; }));
    // This condition is never met, so the script plays out. The totals below then catch any click
    // or character added late.
    RunUntil([] { return false; });
    const UISandboxSummary summary = Summary();
    EXPECT_EQ(summary.clicks, 1);
    EXPECT_EQ(summary.cubeClicks, 1);
    EXPECT_TRUE(summary.toggle);
    EXPECT_NEAR(summary.slider, 0.8f, 0.01f);
    EXPECT_EQ(summary.fieldText, "Hello 1x");
    EXPECT_EQ(key.pressersInside(), 0);
    // A single warning or error anywhere in the run fails the test, and the message names its
    // frame.
    for (const auto& entry : world.log().Entries())
        EXPECT_EQ(entry.type, engine::LogType::Log) << "frame " << entry.frame << ": " << entry.message;
}

TEST_F(UISandboxTest, TheCubeTooltipLaserAndBeamRunWithTheScene) {
    for (int i = 0; i < 10; ++i)
        Frame();
    engine::GameObject* tooltip = world.Find("CubeTooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->transform().parent(), &world.Find(kSandboxCubeName)->transform());
    auto* laser = world.Find("LeftLaser")->GetComponent<engine::LineRenderer>();
    EXPECT_TRUE(laser->enabled());
    // Two positions make one straight segment, a start and an end.
    EXPECT_EQ(laser->positionCount(), 2);
    engine::GameObject* beam = world.Find("Beam");
    EXPECT_GT(beam->transform().localScale().z, 1.0f);
}

}  // namespace
}  // namespace game
