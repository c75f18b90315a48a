/*
 * Runs a height setup scene from its load to the change of scene, checking the language it picks,
 * the texts it shows, when its welcome clip plays and which typed heights it accepts. Build stores
 * an optional language, creates the scene, lets `configure` alter it and steps one frame, so
 * preferences and `configure` must be set before it. Tests then pass time with Wait or enter a
 * height with Submit. They read the results from the labels, the log, the saved preferences and
 * the clips played. Three parameterized suites repeat one check over tables of language numbers,
 * missing audio parts and typed texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "session/HeightSceneSetup.h"
#include "session/SetupSceneSupport.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::LogType;
using engine::PlayerPrefs;

constexpr float kFrame = 1.0f / 72.0f;
// Expected in the error label when the language number has no entry in the error list.
constexpr const char* kInvalid = "Invalid Input (0-300)";
// A code's position is its language number: 1 is "en", 4 is "fr", and 5 has no entry.
const std::vector<std::string> kCodes{"it", "en", "no", "es", "fr"};

// Five of each localized list (the sixth language is missing), as a scene would hold them.
std::vector<std::string> Localized(const std::string& what) {
    // Each text carries its code, as in "Confirm it" and "Confirm en", so a label's text reveals
    // which index was picked.
    std::vector<std::string> texts;
    for (const std::string& code : kCodes)
        texts.push_back(what + " " + code);
    return texts;
}

class HeightSceneSetupTest : public ::testing::Test {
protected:
    // The scene as a load builds it: setup, its field, labels, source and clips. `storedLanguage`
    // unset: no language was chosen.
    void Build(std::optional<int> storedLanguage, const std::string& code = "xx") {
        // With no number, `code` is ignored too and nothing is written, so keys a test stored
        // beforehand stay as they are.
        if (storedLanguage) {
            PlayerPrefs::SetInt("SelectedLanguageInt", *storedLanguage);
            PlayerPrefs::SetString("SelectedLanguageStr", code);
        }
        world.Build([&] {
            auto& object = world.CreateGameObject("HeightSetup");
            setup = &object.AddComponent<HeightSceneSetup>();
            source = &object.AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            setup->audioSource = source;
            for (const std::string& c : kCodes)
                setup->languageWelcomeClips.push_back(engine::AudioClip::Create("Welcome " + c, 3.0f));
            setup->languageButtonLabels = Localized("Confirm");
            setup->languageTooltips = Localized("Tooltip");
            setup->languageErrorMessages = Localized("Error");
            field = &world.CreateGameObject("HeightField").AddComponent<engine::InputField>();
            setup->heightInputField = field;
            // These placeholders differ from every localized text, so a label that still shows one
            // was never written to.
            button = &Text("ButtonLabel", "OK");
            tooltip = &Text("Tooltip", "(tooltip)");
            error = &Text("Error", "(error)");
            setup->actionButtonText = button;
            setup->tooltipText = tooltip;
            setup->errorText = error;
            setup->nextSceneName = testing::StubScene("HeightTestDemo");
            // Runs after all the wiring and before the first frame, so a test can undo any of it.
            // Objects it detaches from `setup` still exist, and the fixture's pointers still reach
            // them.
            if (configure) configure(*setup);
        });
        world.Step(kFrame);
    }
    engine::Text& Text(const std::string& name, const std::string& text) {
        auto& label = world.CreateGameObject(name).AddComponent<engine::Text>();
        label.text = text;
        return label;
    }
    // Steps whole frames until the time is reached, so it can overshoot by part of a frame: 0.9 s
    // takes 65 frames, about 0.903 s. It counts unscaled time and therefore ends even when the
    // time scale is 0.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame)
            world.Step(kFrame);
    }
    void Submit(const std::string& typed) {
        field->SetText(typed);
        setup->ValidateAndLoadDemo();
    }
    // A load replaces the scene: its objects are gone after this.
    std::string SceneLoaded() { return testing::SceneLoadedByNextFrame(world); }
    // Reads the fixture's own `source`, so it also works when a test has set the component's
    // `audioSource` to null.
    size_t WelcomesPlayed() const { return source->playedOneShots().size(); }

    engine::World world;
    testing::PreferencesFile prefs{world};
    std::function<void(HeightSceneSetup&)> configure;
    HeightSceneSetup* setup = nullptr;
    engine::AudioSource* source = nullptr;
    engine::InputField* field = nullptr;
    engine::Text* button = nullptr;
    engine::Text* tooltip = nullptr;
    engine::Text* error = nullptr;
};

TEST_F(HeightSceneSetupTest, WithoutALanguageEnglishIsStoredSavedAndShown) {
    Build(std::nullopt);
    EXPECT_TRUE(world.log().Contains(
        LogType::Warning, "[HEIGHT SETUP] Preferences not found. Applying Fail-Safe defaults (en / 1)."));
    // Reading from disk proves that the defaults were saved and not just set in memory.
    const engine::PreferenceStore disk = prefs.OnDisk();
    EXPECT_EQ(disk.GetString("SelectedLanguageStr"), "en");
    EXPECT_EQ(disk.GetInt("SelectedLanguageInt", -1), 1);
    EXPECT_EQ(setup->languageId(), 1);
    EXPECT_EQ(button->text, "Confirm en");
    EXPECT_EQ(tooltip->text, "Tooltip en");
    // The start clears the "(error)" placeholder.
    EXPECT_EQ(error->text, "");
    EXPECT_FALSE(world.log().Contains("Loaded Language"));
}

TEST_F(HeightSceneSetupTest, AStoredLanguageWithoutItsCodeReadsAsEnglishCode) {
    // Only the number is stored, since Build gets no language here. The texts follow the number
    // (4, French) even though the code falls back to "en".
    PlayerPrefs::SetInt("SelectedLanguageInt", 4);
    Build(std::nullopt);
    EXPECT_EQ(setup->languageCode(), "en");
    EXPECT_EQ(button->text, "Confirm fr");
    EXPECT_TRUE(
        world.log().Contains(LogType::Log, "<color=cyan>[HEIGHT SETUP]</color> Loaded Language: en (ID: 4)"));
    // The fallback code is only used for reading; it is not written back.
    EXPECT_FALSE(PlayerPrefs::HasKey("SelectedLanguageStr"));
}

// What a stored language number picks from five-entry lists.
struct NumberCase {
    std::string name;
    int id;
    bool indexes;  // whether 0 <= id < 5

    // GoogleTest calls this to print a failing case by its name.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class HeightSceneLanguageNumberTest : public HeightSceneSetupTest,
                                      public ::testing::WithParamInterface<NumberCase> {};

TEST_P(HeightSceneLanguageNumberTest, PicksTheLocalizedTextsOrFallsBack) {
    const NumberCase& c = GetParam();
    // "zz" is not among kCodes, so a button reading "zz" can only have got it from the stored
    // code.
    Build(c.id, "zz");
    const std::string id = std::to_string(c.id);
    EXPECT_TRUE(world.log().Contains(LogType::Log, "Loaded Language: zz (ID: " + id + ")"));
    // The cast is reached only when the number indexes the list, so -1 never turns into a huge
    // size_t.
    EXPECT_EQ(button->text, c.indexes ? "Confirm " + kCodes[static_cast<size_t>(c.id)] : "zz");
    // Comparing the two booleans checks both ways: the warning must appear for a number outside
    // the list and must be absent for one inside.
    EXPECT_EQ(world.log().Contains(LogType::Warning, "[HEIGHT SETUP] Button Label array missing or index " +
                                                         id + " out of bounds. Using fallback ID."),
              !c.indexes);
    // Unlike the button, the tooltip has no fallback text and keeps its placeholder.
    EXPECT_EQ(tooltip->text, c.indexes ? "Tooltip " + kCodes[static_cast<size_t>(c.id)] : "(tooltip)");

    // Any text that fails validation would do; it brings up the error message for the language.
    Submit("abc");
    EXPECT_EQ(error->text, c.indexes ? "Error " + kCodes[static_cast<size_t>(c.id)] : kInvalid);

    // `audioDelay` is left as the component sets it, so that delay must end within this wait for
    // the clip to be counted.
    Wait(2.1f);
    if (c.indexes) {
        ASSERT_EQ(WelcomesPlayed(), 1u);
        EXPECT_EQ(source->playedOneShots()[0].clip->name(), "Welcome " + kCodes[static_cast<size_t>(c.id)]);
        EXPECT_TRUE(world.log().Contains(LogType::Log,
                                         "<color=cyan>[HEIGHT SETUP]</color> Playing audio index: " + id));
    } else {
        EXPECT_EQ(WelcomesPlayed(), 0u);
        EXPECT_TRUE(world.log().Contains(
            LogType::Error, "[HEIGHT SETUP] Error: Loaded ID (" + id + ") is out of audio array bounds."));
    }
}

// 4 and 5 lie on either side of the end of the five-entry lists, and 0 and -1 on either side of
// the start.
INSTANTIATE_TEST_SUITE_P(StoredNumbers, HeightSceneLanguageNumberTest,
                         ::testing::Values(NumberCase{"1", 1, true}, NumberCase{"0", 0, true},
                                           NumberCase{"4 the last entry", 4, true}, NumberCase{"5", 5, false},
                                           NumberCase{"7", 7, false}, NumberCase{"-1", -1, false}),
                         testsupport::CaseName{});

TEST_F(HeightSceneSetupTest, TheWelcomeWaitsItsDelayInGameTime) {
    configure = [](HeightSceneSetup& s) { s.audioDelay = 1.0f; };
    Build(2, "no");
    Wait(0.9f);
    // Build's frame and 65 more make 66/72, about 0.92 s, which is still short of the 1 s delay.
    EXPECT_EQ(WelcomesPlayed(), 0u);
    // Frames go on but game time stands still, so a delay measured in real time would run out
    // during this wait and fail the test.
    world.SetTimeScale(0.0f);
    Wait(1.0f);
    EXPECT_EQ(WelcomesPlayed(), 0u);
    world.SetTimeScale(1.0f);
    // Fifteen more frames bring game time to 81/72, about 1.13 s, past the delay.
    Wait(0.2f);
    EXPECT_EQ(WelcomesPlayed(), 1u);
    // A further three seconds show that the welcome does not repeat.
    Wait(3.0f);
    EXPECT_EQ(WelcomesPlayed(), 1u);
}

struct WelcomeCase {
    std::string name;
    std::function<void(HeightSceneSetup&)> configure;
    // True when the source or the whole clip list is missing, false when only the chosen
    // language's clip is null.
    bool warns;

    friend void PrintTo(const WelcomeCase& c, std::ostream* os) { *os << c.name; }
};

class HeightSceneWelcomeTest : public HeightSceneSetupTest,
                               public ::testing::WithParamInterface<WelcomeCase> {};

TEST_P(HeightSceneWelcomeTest, PlaysNothingAndSaysSo) {
    configure = GetParam().configure;
    // Language 1 has to match the clip index that the last case sets to null.
    Build(1, "en");
    Wait(2.1f);
    EXPECT_EQ(WelcomesPlayed(), 0u);
    EXPECT_EQ(world.log().Contains(LogType::Warning, "[HEIGHT SETUP] AudioSource or Clip Array is missing!"),
              GetParam().warns);
    EXPECT_FALSE(world.log().Contains("Playing audio index"));
}

INSTANTIATE_TEST_SUITE_P(
    Missing, HeightSceneWelcomeTest,
    ::testing::Values(WelcomeCase{"no source", [](HeightSceneSetup& s) { s.audioSource = nullptr; }, true},
                      WelcomeCase{"no clips", [](HeightSceneSetup& s) { s.languageWelcomeClips.clear(); },
                                  true},
                      // A hole in the list is skipped without a word.
                      WelcomeCase{"no clip for the language",
                                  [](HeightSceneSetup& s) { s.languageWelcomeClips[1] = nullptr; }, false}),
    testsupport::CaseName{});

// `warning` also selects the branch of the test: null means the text is accepted and `stored` is
// compared, otherwise `stored` is not read.
struct TypedCase {
    std::string name;
    std::string typed;
    int stored;           // accepted: the height stored
    const char* warning;  // refused: the warning logged

    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class HeightTypedTest : public HeightSceneSetupTest, public ::testing::WithParamInterface<TypedCase> {};

// Logged when the text as a whole does not read as an int, which covers empty text, decimals and
// numbers too large for the type.
constexpr const char* kNotInteger = "[HEIGHT SETUP] Validation Failed: Not a valid integer.";
// Logged for whole numbers outside the accepted heights, which run from 1 to 300; 0, -5 and 301
// all end here.
constexpr const char* kOutOfRange = "[HEIGHT SETUP] Validation Failed: Number out of range (0-300).";

TEST_P(HeightTypedTest, IsStoredSavedAndLoadsTheDemoOrRefusedInRed) {
    const TypedCase& c = GetParam();
    Build(3, "es");
    // Starting from white shows that the refusal itself turns the label red.
    error->color = engine::Colors::white;
    Submit(c.typed);
    // The log quotes the text exactly as typed, so " 170 " keeps its blanks here although 170 is
    // stored.
    EXPECT_TRUE(world.log().Contains(
        LogType::Log, "<color=yellow>[HEIGHT SETUP]</color> Validating legacy input: '" + c.typed + "'"));
    if (c.warning) {
        EXPECT_TRUE(world.log().Contains(LogType::Warning, c.warning));
        EXPECT_EQ(error->text, "Error es");
        EXPECT_EQ(error->color, engine::Colors::red);
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerHeight"));
        EXPECT_EQ(SceneLoaded(), "");
    } else {
        EXPECT_EQ(prefs.OnDisk().GetInt("PlayerHeight"), c.stored);
        EXPECT_TRUE(world.log().Contains(LogType::Log, "<color=green>[HEIGHT SETUP]</color> Height valid (" +
                                                           std::to_string(c.stored) +
                                                           "cm). Loading: HeightTestDemo"));
        // Must be read before SceneLoaded(), because the load destroys the label that `error`
        // points to.
        EXPECT_EQ(error->text, "");
        EXPECT_EQ(SceneLoaded(), "HeightTestDemo");
    }
}

// 4294967466 is 2^32 + 170, so cutting it to 32 bits would give an acceptable 170; the case makes
// sure it is refused instead. Blanks around the number and a leading plus are allowed.
INSTANTIATE_TEST_SUITE_P(
    Heights, HeightTypedTest,
    ::testing::Values(TypedCase{"0", "0", 0, kOutOfRange}, TypedCase{"301", "301", 0, kOutOfRange},
                      TypedCase{"minus 5", "-5", 0, kOutOfRange}, TypedCase{"abc", "abc", 0, kNotInteger},
                      TypedCase{"empty", "", 0, kNotInteger},
                      TypedCase{"beyond int", "4294967466", 0, kNotInteger},
                      TypedCase{"decimal", "1.5", 0, kNotInteger}, TypedCase{"300", "300", 300, nullptr},
                      TypedCase{"170 in blanks", " 170 ", 170, nullptr},
                      TypedCase{"plus 170", "+170", 170, nullptr}, TypedCase{"1", "1", 1, nullptr}),
    testsupport::CaseName{});

TEST_F(HeightSceneSetupTest, WithoutAFieldNothingIsValidated) {
    configure = [](HeightSceneSetup& s) { s.heightInputField = nullptr; };
    Build(1, "en");
    setup->ValidateAndLoadDemo();
    EXPECT_TRUE(
        world.log().Contains(LogType::Error, "[HEIGHT SETUP] Legacy InputField reference is missing!"));
    // Without a field the method stops before it logs the text it is about to validate.
    EXPECT_FALSE(world.log().Contains("Validating"));
}

TEST_F(HeightSceneSetupTest, AnEmptyNextSceneStoresTheHeightAndStays) {
    configure = [](HeightSceneSetup& s) { s.nextSceneName.clear(); };
    Build(1, "en");
    Submit("182");
    EXPECT_EQ(SceneLoaded(), "");
    // The height is saved even though there is no scene to go to, so a missing name does not lose
    // the entry.
    EXPECT_EQ(prefs.OnDisk().GetInt("PlayerHeight"), 182);
    EXPECT_TRUE(world.log().Contains(LogType::Error, "[HEIGHT SETUP] Next scene name is empty!"));
}

TEST_F(HeightSceneSetupTest, WithoutTheLabelsTheStartWarnsAndAnErrorShowsNowhere) {
    configure = [](HeightSceneSetup& s) {
        s.actionButtonText = nullptr;
        s.tooltipText = nullptr;
        s.errorText = nullptr;
    };
    Build(1, "en");
    EXPECT_TRUE(
        world.log().Contains(LogType::Warning, "[HEIGHT SETUP] Action Button Text reference is missing!"));
    // A refused height with no error label attached must still be handled without touching a null
    // pointer.
    Submit("abc");
    // The label still exists in the scene, but the component no longer refers to it, so its
    // placeholder stays.
    EXPECT_EQ(error->text, "(error)");
}

}  // namespace
}  // namespace game
