/*
 * Checks the utility singleton, its on-screen debug panel and its one-shot sounds against a
 * simulated world. The fixture owns a new world for each test, and a helper adds a utility and a
 * panel where a test needs them. Messages go in through the logging methods and come back as the
 * text of the holder's children. Removing lines and temporary sounds takes effect as the world
 * steps, so tests advance it before they look at what is left.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "input/VRUtils.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::LogType;

// The utility and holder pointers stay null until MakeUtilsWithPanel has run; tests of the
// singleton itself skip that call and use the bare world.
class VRUtilsTest : public ::testing::Test {
protected:
    // Font and holder are assigned inside Build, before the utility wakes.
    VRUtils& MakeUtilsWithPanel() {
        world.Build([&] {
            auto& object = world.CreateGameObject("Utils");
            utils = &object.AddComponent<VRUtils>();
            utils->DebugFont = "Mono";
            holder = &world.CreateGameObject("Panel").transform();
            utils->DebugTextHolder = holder;
        });
        return *utils;
    }
    // Lines that stay after the frame's destruction.
    std::vector<std::string> PanelLines() {
        // Steps one frame as a side effect, so a test that calls this twice has also let a frame
        // pass between its messages.
        world.Step(kFrame);
        std::vector<std::string> lines;
        for (int i = 0; i < holder->childCount(); ++i)
            lines.push_back(holder->GetChild(i)->GetComponent<engine::Text>()->text);
        return lines;
    }

    static constexpr float kFrame = 0.02f;
    engine::World world;
    VRUtils* utils = nullptr;
    engine::Transform* holder = nullptr;
};

// With nothing in the world, the first call creates the object. The same address and an object
// count of one show that the second call finds it again instead of adding another.
TEST_F(VRUtilsTest, InstanceFindsTheSceneUtilityOrCreatesOne) {
    VRUtils& created = VRUtils::Instance();
    EXPECT_EQ(created.gameObject().name(), "VRUtils");
    EXPECT_TRUE(world.log().Contains(LogType::Log, "DebugFont not specified for VRUTils component."));
    EXPECT_EQ(&VRUtils::Instance(), &created);
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(VRUtilsTest, InstanceTakesAnUnregisteredUtilityOfTheScene) {
    VRUtils* found = nullptr;
    world.Build([&] {
        utils = &world.CreateGameObject("Placed").AddComponent<VRUtils>();
        found = &VRUtils::Instance();  // before the placed one wakes and registers
    });
    EXPECT_EQ(found, utils);
    EXPECT_EQ(VRUtils::Existing(), utils);
    // A Ref turns false when its object is destroyed, which a raw pointer cannot show.
    const engine::Ref<VRUtils> placed(utils);
    world.Step(kFrame);
    EXPECT_TRUE(placed) << "its own wake must not remove it";
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(VRUtilsTest, ASecondUtilityRemovesOnlyItself) {
    VRUtils& first = MakeUtilsWithPanel();
    auto& second = world.CreateGameObject("Other").AddComponent<VRUtils>();
    // Taken before the step, because the second component is destroyed in it and its reference
    // dangles afterwards. The object itself must survive with only the component gone.
    const engine::Ref<engine::GameObject> secondObject(second.gameObject());
    world.Step(kFrame);
    EXPECT_EQ(VRUtils::Existing(), &first);
    ASSERT_TRUE(secondObject);
    EXPECT_EQ(secondObject->GetComponent<VRUtils>(), nullptr);
}

TEST_F(VRUtilsTest, LogWarnAndErrorReachTheDebugLogAndThePanelInTheirColours) {
    MakeUtilsWithPanel();
    // Moves, turns and scales the holder, so that a line placed in world space instead of relative
    // to its holder would fail the local checks below.
    holder->SetPosition(engine::Vector3(5, 1, 0));
    holder->SetRotation(engine::Euler(0, 90, 0));
    holder->SetLocalScale(engine::Vector3(2, 2, 2));
    utils->Log("hello");
    utils->Warn("careful");
    utils->Error("broken");
    EXPECT_TRUE(world.log().Contains(LogType::Log, "hello"));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "careful"));
    EXPECT_TRUE(world.log().Contains(LogType::Error, "broken"));
    ASSERT_EQ(holder->childCount(), 3);
    // Children are in order of arrival, so the colours are listed in the order of the three calls
    // above.
    const engine::Color expected[] = {utils->LogTextColor, utils->WarnTextColor, utils->ErrTextColor};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& line = holder->GetChild(i)->gameObject();
        const auto* text = line.GetComponent<engine::Text>();
        EXPECT_EQ(line.name(), "Debug Text");
        EXPECT_NEAR(glm::length(line.transform().localPosition()), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(line.transform().localScale() - engine::Vec3::one), 0.0f, 1e-5f);
        // The tolerance is wider here because an angle near zero is very sensitive to float
        // rounding in the quaternion.
        EXPECT_NEAR(engine::Angle(line.transform().localRotation(), engine::Quaternion(1, 0, 0, 0)), 0.0f,
                    0.05f);
        EXPECT_EQ(text->color, expected[i]);
        EXPECT_EQ(text->fontSize, 32);
        EXPECT_EQ(text->font, "Mono");
        EXPECT_FALSE(text->raycastTarget);
        EXPECT_EQ(text->horizontalOverflow, engine::HorizontalWrapMode::Wrap);
        EXPECT_EQ(text->verticalOverflow, engine::VerticalWrapMode::Overflow);
    }
    EXPECT_EQ(utils->LastDebugMsg, "broken");
}

// Only a message equal to the last one raises the count. After "pong", "ping" therefore starts a
// new line and counts from one again, although an older "(3) ping" is still on the panel.
TEST_F(VRUtilsTest, RepeatedMessagesAreCountedOnOneLine) {
    MakeUtilsWithPanel();
    for (int i = 0; i < 3; ++i)
        utils->VRDebugLog("ping", engine::Colors::white);
    EXPECT_EQ(PanelLines(), (std::vector<std::string>{"(3) ping"}));

    utils->VRDebugLog("pong", engine::Colors::white);
    utils->VRDebugLog("ping", engine::Colors::white);
    utils->VRDebugLog("ping", engine::Colors::white);
    EXPECT_EQ(PanelLines(), (std::vector<std::string>{"(3) ping", "pong", "(2) ping"}));
}

TEST_F(VRUtilsTest, ThePanelKeepsTheTenNewestLinesAlsoWhenManyArriveInOneFrame) {
    MakeUtilsWithPanel();
    for (int i = 1; i <= 10; ++i)
        utils->VRDebugLog("m" + std::to_string(i), engine::Colors::white);
    EXPECT_EQ(PanelLines().size(), 10u);

    // One more than the limit: "m1" goes, and the panel runs from "m2" to "m11".
    utils->VRDebugLog("m11", engine::Colors::white);
    std::vector<std::string> lines = PanelLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "m2");
    EXPECT_EQ(lines.back(), "m11");

    // Removal waits for the end of the frame; lines already going are not removed twice.
    for (int i = 12; i <= 25; ++i)
        utils->VRDebugLog("m" + std::to_string(i), engine::Colors::white);
    // Fourteen lines came in within one frame, more than the whole panel holds. Of the 25 sent so
    // far the last ten are left: 25 - 10 + 1 = 16, so "m16" is the first.
    lines = PanelLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "m16");
    EXPECT_EQ(lines.back(), "m25");
}

TEST_F(VRUtilsTest, WithoutAHolderOrWithAnEmptyPanelNothingBreaks) {
    MakeUtilsWithPanel();
    // With no holder the message must still reach the debug log, while the old panel gets no
    // child.
    utils->DebugTextHolder = nullptr;
    utils->Log("unseen");
    EXPECT_TRUE(world.log().Contains("unseen"));
    EXPECT_EQ(holder->childCount(), 0);

    // The last message is known, but its line is gone: a new line shows it.
    utils->DebugTextHolder = holder;
    // Set by hand to make the next message look like a repeat while the panel is empty. The
    // expected text is plain "again", with no count, since there is no line to update.
    utils->LastDebugMsg = "again";
    utils->VRDebugLog("again", engine::Colors::white);
    EXPECT_EQ(PanelLines(), (std::vector<std::string>{"again"}));
}

// Low and high are the bounds expected for the final pitch, after time scale, random offset and
// lower limit.
struct PitchCase {
    const char* name;
    float timeScale;
    float minPitch, maxPitch, randomizePitch;
    float low, high;

    friend void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }
};

class OneShotPitchTest : public ::testing::TestWithParam<PitchCase> {};

// Uses a world of its own because this suite does not derive from the fixture above. The pitch can
// be random, so twenty sounds are played and each is checked against the bounds.
TEST_P(OneShotPitchTest, FollowsTheTimeScale) {
    const PitchCase& c = GetParam();
    engine::World world;
    world.SetTimeScale(c.timeScale);
    VRUtils& utils = VRUtils::Instance();
    auto clip = engine::AudioClip::Create("clink", 1.0f);
    for (int i = 0; i < 20; ++i) {
        engine::AudioSource* source = utils.PlaySpatialClipAt(clip, engine::Vector3(1, 2, 3), 0.8f, 1.0f,
                                                              c.minPitch, c.maxPitch, c.randomizePitch);
        ASSERT_NE(source, nullptr);
        EXPECT_GE(source->pitch, c.low - 1e-6f) << c.name;
        EXPECT_LE(source->pitch, c.high + 1e-6f) << c.name;
    }
}

// The pitch is multiplied by the time scale before the random offset is added: "randomised" gives
// 1.0 * 0.5 plus or minus 0.1, so 0.4 to 0.6. "range" scales its ends, 0.8 and 1.2, to the same
// bounds. With time stopped the result would be 0 or less, and 0.01 is the lowest pitch allowed.
INSTANTIATE_TEST_SUITE_P(Cases, OneShotPitchTest,
                         ::testing::Values(PitchCase{"plain", 0.5f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f},
                                           PitchCase{"randomised", 0.5f, 1.0f, 1.0f, 0.1f, 0.4f, 0.6f},
                                           PitchCase{"range", 0.5f, 0.8f, 1.2f, 0.0f, 0.4f, 0.6f},
                                           PitchCase{"paused", 0.0f, 1.0f, 1.0f, 0.0f, 0.01f, 0.01f},
                                           PitchCase{"never below the floor", 0.0f, 1.0f, 1.0f, 0.5f, 0.01f,
                                                     0.5f}),
                         testsupport::CaseName());

TEST_F(VRUtilsTest, AOneShotPlaysAtItsPointAndGoesAfterTheClipInScaledTime) {
    world.SetTimeScale(0.5f);
    VRUtils& u = VRUtils::Instance();
    // Without a clip there is nothing to play, and the caller gets null instead of a source.
    EXPECT_EQ(u.PlaySpatialClipAt(nullptr, engine::Vec3::zero, 1.0f, 1.0f, 0.0f), nullptr);

    engine::AudioSource* source = u.PlaySpatialClipAt(engine::AudioClip::Create("clink", 0.2f),
                                                      engine::Vector3(1, 2, 3), 0.7f, 0.25f, 0.0f);
    ASSERT_NE(source, nullptr);
    engine::GameObject& temp = source->gameObject();
    // Needed for the checks at the end, because the plain reference dangles once the temporary
    // object is gone.
    const engine::Ref<engine::GameObject> tempRef(temp);
    EXPECT_EQ(temp.name(), "SpatialAudio - Temp");
    EXPECT_EQ(temp.transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 0.25f);

    // 0.2 s of scaled time at half speed is 0.4 s of real time.
    for (int i = 0; i < 19; ++i)
        world.Step(0.02f);
    // 19 frames are 0.38 s, or 0.19 s scaled, so the sound is still there. Two more make 0.21 s
    // scaled and it must be gone. Checking on both sides of 0.2 s keeps rounding out of the
    // result.
    EXPECT_TRUE(tempRef);
    for (int i = 0; i < 2; ++i)
        world.Step(0.02f);
    EXPECT_FALSE(tempRef);
}

}  // namespace
}  // namespace Torvik
