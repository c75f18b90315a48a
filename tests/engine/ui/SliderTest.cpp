/*
 * Checks that a Slider keeps its value in range, reports only real changes and passes its position
 * on to a fill image, and that an Image clamps its own fill amount. The clamping cases run from a
 * table of numbers; the other tests follow one slider or image through a series of calls in which
 * each step starts from the value the last one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// One range with a value to set and the value that should be read back.
struct ClampCase {
    float min, max;
    bool wholeNumbers;
    float given, expected;
};

class SliderClamping : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamping, TheValueStaysInTheRangeAndRoundsToWholeNumbers) {
    World world;
    auto& slider = world.CreateGameObject("Slider").AddComponent<Slider>();
    const ClampCase c = GetParam();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.wholeNumbers);
    // Set last, so that the range and the rounding are already in force.
    slider.SetValue(c.given);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. Rounding must not leave the range,
// so 9.7 ends at 5. Where both ends are 2, any value becomes 2.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamping,
                         ::testing::Values(ClampCase{0, 1, false, 0.25f, 0.25f},
                                           ClampCase{0, 1, false, -3, 0}, ClampCase{0, 1, false, 7, 1},
                                           ClampCase{-5, 5, true, 2.4f, 2}, ClampCase{-5, 5, true, 2.5f, 2},
                                           ClampCase{-5, 5, true, 3.5f, 4}, ClampCase{-5, 5, true, 9.7f, 5},
                                           ClampCase{0, 10, true, -0.6f, 0}, ClampCase{2, 2, false, 5, 2}),
                         [](const auto& info) {
                             // GoogleTest needs unique names without signs or points, so the
                             // numbers go through NumberName first.
                             const ClampCase& c = info.param;
                             return testsupport::NumberName(c.given) + "In" + testsupport::NumberName(c.min) +
                                    "To" + testsupport::NumberName(c.max) + (c.wholeNumbers ? "Whole" : "");
                         });

TEST(Slider, ReportsOnlyRealChangesAndSetValueWithoutNotifyIsSilent) {
    World world;
    auto& slider = world.CreateGameObject("Slider").AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    // Clamped to 1, and it is the clamped value that listeners hear.
    slider.SetValue(3.0f);
    slider.SetValue(2.0f);  // still clamped to 1: no change
    slider.SetValueWithoutNotify(0.2f);
    // Not a number is ignored: the value stays 0.2 and nothing is reported.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    slider.SetMaxValue(0.1f);  // the range shrinks under the value
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);
    EXPECT_EQ(heard.back(), 0.1f);
}

TEST(Slider, NormalizedValueAndTheFill) {
    World world;
    auto& slider = world.CreateGameObject("Charge").AddComponent<Slider>();
    auto& fill = world.CreateGameObject("Fill", &slider.transform());
    auto& image = fill.AddComponent<Image>();
    image.type = Image::Type::Filled;
    // Only the rectangle is assigned; the slider finds the image on the same object.
    slider.fillRect = fill.GetComponent<RectTransform>();
    ASSERT_TRUE(slider.fillRect);
    EXPECT_EQ(slider.fillImage(), &image);
    slider.SetMinValue(10);
    slider.SetMaxValue(20);
    slider.SetValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25, and a filled image takes this as its fill amount.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    slider.SetNormalizedValue(1.0f);
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
    // An image that is not of the filled type is stretched instead: 15 is halfway, so the right
    // anchor goes to 0.5.
    image.type = Image::Type::Simple;
    slider.SetValue(15.0f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.5f);
}

TEST(Image, FillAmountIsClampedToZeroToOne) {
    World world;
    auto& image = world.CreateGameObject("Bar").AddComponent<Image>();
    // Infinity counts as too large and ends at 1, while not a number ends at 0.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {INFINITY, 1.0f}, {std::nanf(""), 0.0f}};
    for (auto [given, expected] : cases) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << given;
    }
}

}  // namespace
