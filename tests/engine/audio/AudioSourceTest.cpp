/*
 * Plays short clips on audio sources in a simulated world and compares position, playing state and
 * records with what clip length, pitch and schedule predict. The fixture gives each test its own
 * world and a one-second clip, and MakeSource puts a source on a new object. StepFor then advances
 * the world in whole frames, usually stopping once shortly before an expected change and once
 * shortly after it. The last test swaps in a backend that writes down the calls it gets, so the
 * order of events can be checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// Checks that bracket an ending must stay whole frames away from it: with a clip ending at 1.0 s,
// the tests look at 0.97 s and 1.02 s.
constexpr float kFrame = 0.01f;

// Whole frames, so float frame times adding up never add one more.
void StepFor(World& world, float seconds) {
    // Rounding matters: a quotient of two floats can land just under a whole number, and a plain
    // cast would then drop a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
        world.Step(kFrame);
}

struct AudioFixture : ::testing::Test {
    World world;
    std::shared_ptr<AudioClip> second = AudioClip::Create("second", 1.0f);

    // The clip is assigned after AddComponent returns, so a source that wakes inside AddComponent
    // has no clip yet. Tests that want playback therefore call Play themselves, or create the
    // source inside World::Build.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip = nullptr) {
        auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
};

TEST_F(AudioFixture, ALoopingSourcePlaysOnAndWrapsItsPosition) {
    AudioSource& source = MakeSource(AudioClip::Create("hum", 0.5f));
    source.loop = true;
    source.Play();
    // 3.25 s over a 0.5 s clip is six full rounds plus 0.25 s, which is the position expected
    // below.
    StepFor(world, 3.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-3f);
}

struct PitchCase {
    float pitch;
    // Seconds until the one-second clip is through: 1 divided by the size of the pitch, so 4.0
    // gives 0.25 and -1.0 gives 1.0.
    float endsAfter;

    friend void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }
};

// AudioFixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PitchTable : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTable, AClipEndsAfterItsLengthOverThePitch) {
    const PitchCase c = GetParam();
    AudioSource& source = MakeSource(second);
    source.pitch = c.pitch;
    source.Play();
    // Stops three frames before the end; the later 0.05 s carries on to two frames past it. At
    // pitch 2 that is 0.47 s and then 0.52 s around an end at 0.5 s.
    StepFor(world, c.endsAfter - 0.03f);
    EXPECT_TRUE(source.isPlaying());
    float played = (c.endsAfter - 0.03f) * c.pitch;
    // A negative pitch starts at the clip's end and runs down: after 0.97 s at pitch -1 the
    // position is 1.0 - 0.97 = 0.03.
    EXPECT_NEAR(source.time(), c.pitch > 0 ? played : 1.0f + played, 1e-3f);
    StepFor(world, 0.05f);
    EXPECT_FALSE(source.isPlaying());
    // The position goes back to zero at the end in both directions, not to the end that was
    // reached.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTable,
                         ::testing::Values(PitchCase{0.5f, 2.0f}, PitchCase{1.0f, 1.0f},
                                           PitchCase{2.0f, 0.5f}, PitchCase{4.0f, 0.25f},
                                           PitchCase{-1.0f, 1.0f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // pitch such as 0.5 or -1 cannot be used as printed.
                             return "Pitch" + testsupport::NumberName(info.param.pitch);
                         });

TEST_F(AudioFixture, PitchZeroNeverAdvances) {
    AudioSource& source = MakeSource(second);
    source.pitch = 0.0f;
    source.Play();
    StepFor(world, 5.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioFixture, APausedSourceHoldsItsTimeAndGoesOnWhereItWas) {
    AudioSource& source = MakeSource(second);
    source.Play();
    StepFor(world, 0.3f);
    source.Pause();
    // Read after the pause and compared again 2 s later, longer than the whole clip, so a position
    // that still ran would show.
    float held = source.time();
    StepFor(world, 2.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), held);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    StepFor(world, 0.5f);
    EXPECT_NEAR(source.time(), held + 0.5f, 1e-3f);
    // 0.3 + 0.5 + 0.25 s of playing makes 1.05 s, just past the clip's end; the 2 s of pause must
    // not count.
    StepFor(world, 0.25f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, PlaybackRunsOnUnscaledTimeSoAPitchTwoClipEndsAtTimeScaleZero) {
    AudioSource& source = MakeSource(second);
    source.pitch = 2.0f;
    // With the scale at zero world.time() stands still, as the last check confirms, yet the clip
    // must still end at 0.5 s, between the checks at 0.45 s and 0.55 s.
    world.SetTimeScale(0.0f);
    source.Play();
    StepFor(world, 0.45f);
    EXPECT_TRUE(source.isPlaying());
    StepFor(world, 0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(world.time(), 0.0f);
}

TEST_F(AudioFixture, AOneShotIsRecordedAndKeepsTheSourcePlayingWhileItSounds) {
    AudioSource& source = MakeSource();
    auto click = AudioClip::Create("click", 0.2f);
    source.PlayOneShot(click, 0.5f);
    // A null clip must leave no record, hence the size of 1 below. The source has no clip of its
    // own, so isPlaying can be true only through the click.
    source.PlayOneShot(nullptr);
    ASSERT_EQ(source.playedOneShots().size(), 1u);
    EXPECT_EQ(source.playedOneShots()[0].clip, click);
    EXPECT_FLOAT_EQ(source.playedOneShots()[0].volumeScale, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    StepFor(world, 0.15f);
    EXPECT_TRUE(source.isPlaying());
    StepFor(world, 0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.soundingOneShotCount(), 0);
}

TEST_F(AudioFixture, StopSilencesTheClipAndItsOneShotsAndRewinds) {
    AudioSource& source = MakeSource(second);
    source.Play();
    // Five seconds long, so the click would still be sounding at 0.3 s; isPlaying turns false only
    // if Stop ends the one-shot as well as the clip.
    source.PlayOneShot(AudioClip::Create("click", 5.0f));
    StepFor(world, 0.3f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

// A window of one clip: the play position set, then an end scheduled on the audio clock.
TEST_F(AudioFixture, AWindowOfAClipPlaysFromItsStartUntilTheScheduledEnd) {
    AudioSource& source = MakeSource(AudioClip::Create("bow", 2.2f));
    StepFor(world, 1.0f);
    source.Stop();
    source.pitch = 0.5f;
    source.SetTime(1.67f);
    source.Play();
    // The end is measured on the audio clock, not in clip time. The window is 0.53 s, and at pitch
    // 0.5 it covers about 0.265 s of the clip, so playback stops near 1.935, well before the
    // clip's end at 2.2.
    source.SetScheduledEndTime(AudioSettings::dspTime() + (2.2 - 1.67));
    EXPECT_FLOAT_EQ(source.time(), 1.67f);
    StepFor(world, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.67f + 0.25f, 1e-3f);
    StepFor(world, 0.05f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, AScheduledStartCountsAsPlayingAndHoldsThePositionUntilItComes) {
    AudioSource& source = MakeSource(second);
    source.PlayScheduled(AudioSettings::dspTime() + 0.5);
    // The start lies 0.5 s ahead, so at 0.4 s the position is still zero. At 0.7 s, 0.2 s have
    // been played.
    StepFor(world, 0.4f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    StepFor(world, 0.3f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
}

TEST_F(AudioFixture, SetTimeIsClampedToTheClipAndIgnoredWithoutOne) {
    AudioSource& source = MakeSource(second);
    source.SetTime(3.0f);
    EXPECT_FLOAT_EQ(source.time(), 1.0f);
    source.SetTime(-1.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // Without a clip there is no length to clamp to, so the position stays at zero and Play does
    // not start anything.
    AudioSource& silent = MakeSource();
    silent.SetTime(0.5f);
    silent.Play();
    EXPECT_FLOAT_EQ(silent.time(), 0.0f);
    EXPECT_FALSE(silent.isPlaying());
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenSwitchedOnWithAClipAndSwitchingOffStops) {
    AudioSource* withClip = nullptr;
    AudioSource* without = nullptr;
    world.Build([&] {
        withClip = &MakeSource(second);
        without = &MakeSource();
    });
    EXPECT_TRUE(withClip->isPlaying());
    EXPECT_FALSE(without->isPlaying());
    withClip->gameObject().SetActive(false);
    EXPECT_FALSE(withClip->isPlaying());
    AudioSource& quiet = MakeSource();
    quiet.playOnAwake = false;
    quiet.clip = second;
    // Off and on again gives the source a fresh enable with a clip in place, so playOnAwake being
    // false is what keeps it quiet.
    quiet.SetEnabled(false);
    quiet.SetEnabled(true);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioFixture, ASwitchedOffSourceRefusesToPlayWithAWarning) {
    AudioSource& source = MakeSource(second);
    source.gameObject().SetActive(false);
    source.Play();
    source.PlayOneShot(second);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.playedOneShots().empty());
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioFixture, AFreeStandingOneShotRemovesItsObjectAfterTheClipEvenWhilePaused) {
    world.SetTimeScale(0.0f);
    AudioSource::PlayClipAtPoint(AudioClip::Create("kick", 0.3f), Vector3(1, 2, 3), 0.7f);
    GameObject* temp = world.Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    // The Ref turns empty when the object goes, while temp and source would dangle. After the
    // steps only the Ref may be asked.
    Ref<GameObject> watch(temp);
    auto* source = temp->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(temp->transform().position(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_TRUE(source->isPlaying());
    StepFor(world, 0.25f);
    EXPECT_TRUE(watch);
    // 0.35 s in all, past the 0.3 s clip. The time scale is zero, so the removal cannot depend on
    // scaled time.
    StepFor(world, 0.1f);
    EXPECT_FALSE(watch);
    AudioSource::PlayClipAtPoint(nullptr, Vector3(0));
    EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

TEST_F(AudioFixture, ACopiedSourceKeepsItsSettingsButNotThePlayback) {
    AudioSource& source = MakeSource(second);
    // Otherwise the copy could start by itself on waking, and isPlaying would say nothing about
    // whether playback was carried over.
    source.playOnAwake = false;
    source.volume = 0.3f;
    source.Play();
    source.PlayOneShot(second);
    StepFor(world, 0.2f);
    GameObject& copy = world.Instantiate(source.gameObject());
    auto* copied = copy.GetComponent<AudioSource>();
    EXPECT_EQ(copied->clip, second);
    EXPECT_FLOAT_EQ(copied->volume, 0.3f);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(copied->playedOneShots().empty());
}

struct RecordingBackend : AudioBackend {
    // Points at the test's own vector, so the test can read the events after the mixer has taken
    // ownership of the backend.
    std::vector<std::string>* events;
    explicit RecordingBackend(std::vector<std::string>& out) : events(&out) {}
    void SourceStarted(const AudioSource& s) override { events->push_back("start " + s.clip->name()); }
    void SourceStopped(const AudioSource& s) override { events->push_back("stop " + s.clip->name()); }
    void SourcePaused(const AudioSource&, bool paused) override {
        events->push_back(paused ? "pause" : "resume");
    }
    void OneShotStarted(const AudioSource&, const AudioClip& c, float) override {
        events->push_back("shot " + c.name());
    }
};

TEST_F(AudioFixture, TheBackEndHearsWhatTheMixerDecides) {
    std::vector<std::string> events;
    world.Service<AudioMixer>().SetBackend(std::make_unique<RecordingBackend>(events));
    AudioSource& source = MakeSource(AudioClip::Create("beep", 0.1f));
    source.Play();
    source.Pause();
    source.UnPause();
    // The end of a one-shot adds no entry: after 0.2 s both the tick and the beep are over, but
    // only "stop beep" is expected.
    source.PlayOneShot(AudioClip::Create("tick", 0.01f));
    StepFor(world, 0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"start beep", "pause", "resume", "shot tick", "stop beep"}));
}

}  // namespace
