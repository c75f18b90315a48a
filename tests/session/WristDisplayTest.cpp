/*
 * Covers the displays worn or shown near the hands and the hold timer behind a charged action. The
 * wrist and mana displays pull their values from other components once a frame, so those tests set
 * values, step the world and read the widgets. The charge bar is pushed instead: its calls take
 * effect at once and need no frame. The timer is driven by simulated keys and judged by its log
 * lines and the effect objects it creates.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "session/VRActionTimer.h"
#include "session/VRChargeUI.h"
#include "session/VRGameManager.h"
#include "session/VRWristDisplayManager.h"
#include "session/VRWristManaUI.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Image;
using engine::LogType;
using engine::Vector3;

// Exact in binary, so sums of frames carry no rounding error and four of them equal 1.0, which the
// timer test at the exact limit depends on.
constexpr float kFrame = 0.25f;

bool NearlyEqual(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-4f;
}

class WristDisplayTest : public ::testing::Test {
protected:
    // A wrist display with every reference set, woken and started as in a scene.
    void BuildWrist() {
        world.Build([&] {
            mana = &world.CreateGameObject("Spells").AddComponent<VRSpecialAttackManager>();
            // Without regeneration a frame leaves the mana as the test set it, so the expected
            // fills are exact.
            mana->manaRegenRate = 0.0f;
            head = &world.CreateGameObject("Head").transform();
            auto& object = world.CreateGameObject("Wrist");
            wrist = &object.AddComponent<VRWristDisplayManager>();
            wrist->headsetCamera = head;
            wrist->leftWristCanvas = &world.CreateGameObject("LeftCanvas").transform();
            wrist->rightWristCanvas = &world.CreateGameObject("RightCanvas").transform();
            wrist->healthBarFill = &world.CreateGameObject("HealthBar").AddComponent<Image>();
            wrist->manaBarFill = &world.CreateGameObject("ManaBar").AddComponent<Image>();
            wrist->scoreText = &world.CreateGameObject("Score").AddComponent<engine::Text>();
            wrist->timerText = &world.CreateGameObject("Timer").AddComponent<engine::Text>();
        });
        // The first frame runs the starts, so tests that follow change values on a display that is
        // already running.
        world.Step(kFrame);
    }

    engine::World world;
    VRSpecialAttackManager* mana = nullptr;
    engine::Transform* head = nullptr;
    VRWristDisplayManager* wrist = nullptr;
};

struct TimerCase {
    float seconds;
    const char* text;

    // GoogleTest finds this friend by argument lookup and prints the case as "59.9 s" in failure
    // messages instead of as raw bytes.
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};

// The base fixture is already a Test, so just the parameter interface is added here; inheriting
// TestWithParam as well would bring in a second Test base.
class WristTimerTest : public WristDisplayTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(WristTimerTest, ShowsMinutesAndSeconds) {
    BuildWrist();
    wrist->gameTimer = GetParam().seconds;
    // The text shows the value as it was set, untouched by this frame's 0.25 s: added first, 59.9
    // would read 01:00, and taken off first, 300 would read 04:59.
    world.Step(kFrame);
    EXPECT_EQ(wrist->timerText->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, WristTimerTest,
                         ::testing::Values(TimerCase{59.9f, "00:59"}, TimerCase{0.0f, "00:00"},
                                           TimerCase{300.0f, "05:00"}, TimerCase{299.75f, "04:59"},
                                           TimerCase{6000.0f, "100:00"}, TimerCase{61.0f, "01:01"}),
                         [](const auto& info) {
                             // Test names may not contain a point or a minus sign, so the number
                             // has to be turned into a name first.
                             return "At" + testsupport::NumberName(info.param.seconds) + "s";
                         });

TEST_F(WristDisplayTest, ScoreHasAtLeastSixDigits) {
    BuildWrist();
    // Six digits are a minimum width: 123 is padded with zeros, while the seven digits of 1234567
    // are kept whole.
    for (auto [score, text] : {std::pair{123, "000123"}, {0, "000000"}, {1234567, "1234567"}}) {
        wrist->UpdateScoreDisplay(score);
        EXPECT_EQ(wrist->scoreText->text, text);
    }
}

TEST_F(WristDisplayTest, StartShowsTheRunningScoreOfTheGameManager) {
    // Stored before the objects are built, so the score is there when the display and the manager
    // wake and start.
    engine::PlayerPrefs::SetInt("CurrentSessionScore", 42);
    world.Build([&] {
        wrist = &world.CreateGameObject("Wrist").AddComponent<VRWristDisplayManager>();
        wrist->scoreText = &world.CreateGameObject("Score").AddComponent<engine::Text>();
        world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
    });
    world.Step(kFrame);
    // The display starts first (hierarchy order) and shows the stored running score.
    EXPECT_EQ(wrist->scoreText->text, "000042");
}

struct BarCase {
    float value;
    float maximum;
    float fill;

    friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.value << " of " << c.maximum; }
};

class WristBarTest : public WristDisplayTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WristBarTest, HealthAndManaBarsAreClampedFractions) {
    BuildWrist();
    const BarCase& c = GetParam();
    // Health and mana get the same pair, so one table of cases checks both bars against the same
    // rule.
    wrist->currentHealth = c.value;
    wrist->maxHealth = c.maximum;
    mana->currentMana = c.value;
    mana->maxMana = c.maximum;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(wrist->healthBarFill->fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(wrist->manaBarFill->fillAmount(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Fills, WristBarTest,
                         ::testing::Values(BarCase{50.0f, 100.0f, 0.5f}, BarCase{0.0f, 100.0f, 0.0f},
                                           BarCase{150.0f, 100.0f, 1.0f}, BarCase{-5.0f, 100.0f, 0.0f},
                                           BarCase{30.0f, 0.0f, 0.0f}, BarCase{0.0f, 0.0f, 0.0f}),
                         [](const auto& info) {
                             return testsupport::NumberName(info.param.value) + "Of" +
                                    testsupport::NumberName(info.param.maximum);
                         });

TEST_F(WristDisplayTest, FindsTheAttackManagerInTheScene) {
    BuildWrist();
    // BuildWrist never assigns attackManager, so the display must have found the one in the world
    // by itself. The mana cases above depend on this as well.
    EXPECT_EQ(wrist->attackManager.get(), mana);
}

TEST_F(WristDisplayTest, CanvasesTurnTheirForwardTowardsTheHead) {
    BuildWrist();
    head->SetPosition(Vector3(0.0f, 1.7f, 0.0f));
    wrist->leftWristCanvas->SetPosition(Vector3(-0.3f, 1.0f, 0.4f));
    wrist->rightWristCanvas->SetPosition(Vector3(0.3f, 1.1f, 0.4f));
    world.Step(kFrame);
    for (engine::Transform* canvas : {wrist->leftWristCanvas.get(), wrist->rightWristCanvas.get()}) {
        // The direction runs from the canvas to the head, the reverse of the target panel, whose
        // forward points away from the head.
        const Vector3 towardsHead = glm::normalize(head->position() - canvas->position());
        EXPECT_TRUE(NearlyEqual(canvas->forward(), towardsHead));
    }
}

TEST_F(WristDisplayTest, MissingReferencesSkipTheirSteps) {
    world.Build([&] { wrist = &world.CreateGameObject("Wrist").AddComponent<VRWristDisplayManager>(); });
    // A canvas without a head or a camera in the world has nothing to turn towards, so the frame
    // must skip the turning. The score update then runs without a text to write to.
    wrist->leftWristCanvas = &world.CreateGameObject("LeftCanvas").transform();
    world.Step(kFrame);
    wrist->UpdateScoreDisplay(5);
    EXPECT_EQ(wrist->attackManager.get(), nullptr);
}

TEST_F(WristDisplayTest, StandAloneManaBarIsAFraction) {
    auto& object = world.CreateGameObject("ManaUI");
    auto& ui = object.AddComponent<VRWristManaUI>();
    auto& spells = object.AddComponent<VRSpecialAttackManager>();
    spells.manaRegenRate = 0.0f;
    // Both references are assigned before the first frame, which is when the display first needs
    // them.
    ui.attackManager = &spells;
    ui.manaBarFill = &world.CreateGameObject("Bar").AddComponent<Image>();
    spells.currentMana = 25.0f;
    world.Step(kFrame);
    // A fill of 0.25 for 25 mana relies on maxMana starting at 100. Setting it to zero afterwards
    // must empty the bar rather than divide by zero.
    EXPECT_FLOAT_EQ(ui.manaBarFill->fillAmount(), 0.25f);
    spells.maxMana = 0.0f;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(ui.manaBarFill->fillAmount(), 0.0f);
}

class ChargeUITest : public ::testing::Test {
protected:
    // The fixture's pointers refer to the latest parts made: a second call replaces those it
    // creates and leaves the others as they were.
    VRChargeUI& MakeCharge(bool withGroup, bool withSlider) {
        auto& object = world.CreateGameObject("Charge");
        // The group comes before VRChargeUI, which wakes as it is added and is never handed the
        // group, so it has to find it on its own object.
        if (withGroup) group = &object.AddComponent<engine::CanvasGroup>();
        auto& charge = object.AddComponent<VRChargeUI>();
        if (withSlider) {
            slider = &world.CreateGameObject("Slider").AddComponent<engine::Slider>();
            auto& fill = world.CreateGameObject("Fill", &slider->transform());
            fillImage = &fill.AddComponent<Image>();
            // The slider reaches its fill image through fillRect. Without this link SetColor would
            // have no image to recolour.
            slider->fillRect = fill.GetComponent<engine::RectTransform>();
            charge.chargeSlider = slider;
        }
        return charge;
    }

    engine::World world;
    engine::CanvasGroup* group = nullptr;
    engine::Slider* slider = nullptr;
    Image* fillImage = nullptr;
};

TEST_F(ChargeUITest, ShowsHidesAndFillsTheBar) {
    VRChargeUI& charge = MakeCharge(true, true);
    charge.UpdateUI(0.75f, true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Hiding works through the alpha alone: the slider still takes the new value while the bar is
    // invisible.
    charge.UpdateUI(0.25f, false);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(ChargeUITest, SetColorRecoloursTheFillImage) {
    VRChargeUI& charge = MakeCharge(true, true);
    // Checks the link from slider to image first, so a broken setup stops here and is not mistaken
    // for a fault in SetColor.
    ASSERT_NE(slider->fillImage(), nullptr);
    charge.SetColor(engine::Colors::red);
    EXPECT_EQ(fillImage->color, engine::Colors::red);
}

TEST_F(ChargeUITest, MissingGroupOrSliderSkipsItsStep) {
    VRChargeUI& noGroup = MakeCharge(false, true);
    noGroup.UpdateUI(0.5f, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    // The second bar lives in the same world but has its own group and no slider, so both of its
    // calls must pass over the slider step.
    VRChargeUI& noSlider = MakeCharge(true, false);
    noSlider.UpdateUI(0.5f, false);
    noSlider.SetColor(engine::Colors::red);
    EXPECT_EQ(group->alpha, 0.0f);
}

class ActionTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& object = world.CreateGameObject("Timer");
        // A position away from the origin, so that an effect created without copying the timer's
        // place would be noticed.
        object.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        timer = &object.AddComponent<VRActionTimer>();
        timer->requiredHoldTime = 1.0f;
        // The templates are ordinary objects in the world. Their copies carry "(Clone)" in the
        // name, which lets Find tell an effect from its template.
        timer->failPrefab = &world.CreateGameObject("Fail");
        timer->successPrefab = &world.CreateGameObject("Success");
    }
    void Hold(engine::KeyCode key, int frames) {
        auto& keys = world.Service<engine::LegacyInput>();
        keys.SetKey(key, true);
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
        keys.SetKey(key, false);
        // The attempt is judged in this extra frame, in which the key is up. Holding for n frames
        // is reported as n x 0.25 s, so 4 frames give 1.0 s and 3 give 0.75 s.
        world.Step(kFrame);
    }

    engine::World world;
    VRActionTimer* timer = nullptr;
};

TEST_F(ActionTimerTest, ReleasingExactlyAtTheRequiredTimeSucceeds) {
    // Four frames reach the required 1.0 s exactly, so the limit itself counts as success. The
    // last progress line shows 0.75 s, since the full second is first reported on release.
    Hold(engine::KeyCode::Y, 4);
    EXPECT_TRUE(world.log().Contains(LogType::Log, "Right Hand: Started Charging..."));
    EXPECT_TRUE(world.log().Contains("Right Charging: 0.8s"));  // 0.75 with one decimal
    EXPECT_FALSE(world.log().Contains("Right Charging: 1.0s"));
    EXPECT_TRUE(world.log().Contains("Right SUCCESS: Held for 1.0s"));
    GameObject* effect = world.Find("Success(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    // The release clears the state, so the next press starts counting from zero.
    EXPECT_FALSE(timer->isCharging());
    EXPECT_EQ(timer->holdTime(), 0.0f);
}

TEST_F(ActionTimerTest, EarlyReleaseFails) {
    Hold(engine::KeyCode::Y, 3);
    EXPECT_TRUE(world.log().Contains("Right FAILED: Released at 0.8s"));
    EXPECT_NE(world.Find("Fail(Clone)"), nullptr);
    EXPECT_EQ(world.Find("Success(Clone)"), nullptr);
}

TEST_F(ActionTimerTest, LeftHandListensToTOnly) {
    timer->handSelection = TimerHand::Left;
    Hold(engine::KeyCode::Y, 2);
    // Searches without naming a hand, so a charge started by either one would fail the test. It
    // has to come before T is pressed, since the log keeps its earlier lines.
    EXPECT_FALSE(world.log().Contains("Started Charging"));
    Hold(engine::KeyCode::T, 2);
    EXPECT_TRUE(world.log().Contains("Left Hand: Started Charging..."));
    EXPECT_TRUE(world.log().Contains("Left FAILED: Released at 0.5s"));
}

TEST_F(ActionTimerTest, WithoutTemplatesOnlyLogs) {
    timer->failPrefab = nullptr;
    Hold(engine::KeyCode::Y, 1);
    // One frame is 0.25 s, a tie at one decimal. The log rounds it up to 0.3, where printf
    // rounding usually gives 0.2, so the formatting must keep its own rounding.
    EXPECT_TRUE(world.log().Contains("Right FAILED: Released at 0.3s"));
}

}  // namespace
}  // namespace game
