/*
 * Throws crates with an impact sound at a floor or at each other and reads from a sound log which
 * clips started, then checks volume, recorded speed and the flag that marks a recent sound. Each
 * test lets the opening 0.2 s of silence pass before the impact it wants to hear, or strikes
 * within it on purpose. The crates have no gravity, so they move only by the velocity a test sets,
 * and the gaps and frame counts are chosen so that contact falls inside the steps run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "support/CaseNames.h"
#include "weapons/CollisionSound.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A gravity-free 0.2 m crate with a grabbable and an impact sound.
CollisionSound& MakeSoundingCrate(GrabScene& scene, const std::string& name, const Vector3& position,
                                  std::shared_ptr<engine::AudioClip> clip) {
    CollisionSound* made = nullptr;
    scene.MakeBox(name, position, [&](engine::GameObject& go, Grabbable& g) {
        go.GetComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f));
        g.GrabPhysics = GrabPhysics::None;
        made = &go.AddComponent<CollisionSound>();
        // Moves the clip out of the captured parameter, so this callback may run only once for
        // each crate.
        made->CollisionAudio = std::move(clip);
    });
    return *made;
}

engine::AudioSource& SourceOf(CollisionSound& sound) {
    // No test adds an audio source: CollisionSound brings its own, and this relies on that having
    // happened.
    return *sound.GetComponent<engine::AudioSource>();
}

struct ImpactCase {
    std::string name;
    float speed;
    bool held;
    // The cases fit a tenth of the speed held between 0.25 and 1: 5 m/s gives 0.5, 0.5 m/s is
    // raised to 0.25 and 20 m/s is cut to 1. At 0.05 m/s a free crate is silent and a held one
    // plays at 0.1.
    float volume;  // 0: silent
    friend void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.name; }
};

class CollisionSoundVolume : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(CollisionSoundVolume, FollowsTheImpactSpeed) {
    const ImpactCase& c = GetParam();
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    MakeWall(scene.world, "Floor", Vector3(0, -0.05f, 0), Vector3(4, 0.1f, 4));
    // Half the crate is 0.1 m and the floor's top is at y 0, which leaves a gap of 0.01 m.
    CollisionSound& crate = MakeSoundingCrate(scene, "Crate", Vector3(0, 0.11f, 0), Clip("Thud"));
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 0.11f, 0));
    scene.StepSeconds(0.3f);  // past the silent start
    ASSERT_TRUE(sounds.started.empty());
    if (c.held) scene.Hold(hand, *crate.GetComponent<Grabbable>());

    crate.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, -c.speed, 0));
    // At 0.05 m/s the 0.01 m gap takes 0.2 s, about 15 frames, so slow cases get 30; at 5 m/s it
    // closes within the first frame.
    scene.Step(c.speed < 1.0f ? 30 : 3);

    if (c.volume == 0.0f) {
        EXPECT_EQ(sounds.Count("Thud"), 0);
        return;
    }
    EXPECT_EQ(sounds.Count("Thud"), 1);
    EXPECT_NEAR(SourceOf(crate).volume, c.volume, 1e-3f);
    EXPECT_EQ(SourceOf(crate).spatialBlend, 1.0f) << "the source it added is positional";
    EXPECT_NEAR(crate.LastRelativeVelocity, c.speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Impacts, CollisionSoundVolume,
                         ::testing::Values(ImpactCase{"5 m per s is half volume", 5.0f, false, 0.5f},
                                           ImpactCase{"slow impact is the minimum", 0.5f, false, 0.25f},
                                           ImpactCase{"fast impact is the maximum", 20.0f, false, 1.0f},
                                           ImpactCase{"a gentle touch is silent", 0.05f, false, 0.0f},
                                           ImpactCase{"a held object touching gently is soft", 0.05f, true,
                                                      0.1f}),
                         testsupport::CaseName());

struct PairCase {
    std::string name;
    bool sameClip;
    int plays;
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class CollisionSoundPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(CollisionSoundPair, TwoObjectsWithTheSameSoundPlayItOnce) {
    const PairCase& c = GetParam();
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    auto clip = Clip("Knock");
    CollisionSound& left = MakeSoundingCrate(scene, "Left", Vector3(-0.3f, 1, 0), clip);
    CollisionSound& right =
        MakeSoundingCrate(scene, "Right", Vector3(0.3f, 1, 0), c.sameClip ? clip : Clip("Clank"));
    scene.StepSeconds(0.3f);

    left.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(3, 0, 0));
    right.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(-3, 0, 0));
    // The faces are 0.4 m apart and close at 6 m/s, so they meet after 0.067 s, within the fifth
    // frame.
    scene.Step(6);

    // Counts every clip that started, whichever crate it came from.
    EXPECT_EQ(static_cast<int>(sounds.started.size()), c.plays);
    scene.StepSeconds(0.2f);
    EXPECT_FALSE(left.RecentlyPlayedSound) << "cleared a tenth of a second after it played";
    EXPECT_FALSE(right.RecentlyPlayedSound);
}

INSTANTIATE_TEST_SUITE_P(Clips, CollisionSoundPair,
                         ::testing::Values(PairCase{"same clip", true, 1},
                                           PairCase{"different clips", false, 2}),
                         testsupport::CaseName());

TEST(CollisionSoundStart, ImpactsInTheFirstFifthOfASecondAreSilent) {
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    MakeWall(scene.world, "Floor", Vector3(0, -0.05f, 0), Vector3(4, 0.1f, 4));
    CollisionSound& crate = MakeSoundingCrate(scene, "Crate", Vector3(0, 0.2f, 0), Clip("Thud"));
    auto& body = *crate.GetComponent<engine::Rigidbody>();
    body.SetVelocity(Vector3(0, -5, 0));
    scene.Step(10);  // lands at once, within 0.14 s
    EXPECT_EQ(sounds.Count("Thud"), 0);

    // Lifts the crate for a second impact. These 5 frames also bring the time to 15 frames, 0.208
    // s, so the next landing falls after the silent start.
    body.SetVelocity(Vector3(0, 3, 0));
    scene.Step(5);
    body.SetVelocity(Vector3(0, -5, 0));
    scene.Step(10);
    EXPECT_EQ(sounds.Count("Thud"), 1);
}

TEST(CollisionSoundStart, AMissingClipPlaysNothing) {
    GrabScene scene;
    SoundLog& sounds = ListenToSounds(scene.world);
    MakeWall(scene.world, "Floor", Vector3(0, -0.05f, 0), Vector3(4, 0.1f, 4));
    CollisionSound& silent = MakeSoundingCrate(scene, "NoClip", Vector3(0, 0.2f, 0), nullptr);
    scene.StepSeconds(0.3f);
    silent.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, -5, 0));
    scene.Step(6);
    EXPECT_TRUE(sounds.started.empty());
    // Without a clip the impact is not even recorded; the landing at 5 m/s would otherwise show
    // here.
    EXPECT_EQ(silent.LastRelativeVelocity, 0.0f);
}

}  // namespace
}  // namespace Torvik
