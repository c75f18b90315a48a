/*
 * Checks what a player feels and hears when handling a grabbable object: controller pulses and
 * one-shot sounds. FeedbackScene adds two scripted controllers to the grab scene so that the
 * device layer records each accepted pulse, and Pulses turns those records into short strings. The
 * haptics tests are table driven: each case adjusts the component, performs one action and lists
 * the pulses expected from it. The sound tests search the world for playing audio sources by clip
 * name, so they have to look while the clip is still running.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevices.h"
#include "grab/GrabTestScene.h"
#include "grab/GrabbableAudio.h"
#include "grab/GrabbableHaptics.h"
#include "grab/PlaySoundOnGrab.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;
using C = engine::InputDeviceCharacteristics;

const Vector3 kBoxAt(0.0f, 1.0f, 0.0f);

// The hands' controllers as the device layer sees them, so pulses are recorded.
struct FeedbackScene : GrabScene {
    // Members are initialised in the order they are declared: the layer has to come first because
    // AddController uses it to create both pads.
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    std::shared_ptr<engine::XRDevice> leftPad = AddController(C::Left, "Left Pad");
    std::shared_ptr<engine::XRDevice> rightPad = AddController(C::Right, "Right Pad");
    // Both hands start 3 units from the box, so a case has to move a hand or offer the box from
    // afar to cause anything.
    Grabber& left = MakeHand(ControllerHand::Left, Vector3(-3, 1, 0));
    Grabber& right = MakeHand(ControllerHand::Right, Vector3(3, 1, 0));

    std::shared_ptr<engine::XRDevice> AddController(C side, const char* name) {
        // A device that does not report impulse support refuses pulses, and the layer would then
        // have nothing to record.
        return xr.AddDevice({.name = name,
                             .characteristics = side | C::Controller | C::HeldInHand,
                             .haptics = engine::HapticCapabilities{1, true}});
    }

    // Pulses as "Left 0.4/0.25".
    std::vector<std::string> Pulses() const {
        std::vector<std::string> out;
        // The pulses keep the order in which they were sent, and a device id other than the left
        // pad's is written as Right.
        for (const engine::HapticImpulse& p : xr.HapticImpulses())
            out.push_back(std::string(p.deviceId == leftPad->id() ? "Left " : "Right ") +
                          Number(p.amplitude) + "/" + Number(p.duration));
        return out;
    }
    static std::string Number(float v) {
        // %g prints at most six significant digits and drops trailing zeros, so 0.25f gives 0.25.
        // Even -1.23457e+38 fits, with 12 characters and the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    // Drops a small ball onto the box from just above it.
    void KnockOnto(Grabbable& box) {
        world.Build([&] {
            engine::GameObject& ball = world.CreateGameObject("Ball");
            ball.transform().SetPosition(box.transform().position() + Vector3(0, 0.12f, 0));
            ball.AddComponent<engine::SphereCollider>().SetRadius(0.03f);
            ball.AddComponent<engine::Rigidbody>();
        });
        // Under earth gravity a free fall covers about 0.3 units in a quarter of a second, well
        // over the 0.12 between the two centres, so the ball has time to land.
        StepSeconds(0.25f);
    }
};

// ---------------------------------------------------------------- haptics

struct HapticsCase {
    std::string name;
    // Adjusts the component after its common settings are made; left empty, the defaults of its
    // switches apply.
    std::function<void(GrabbableHaptics&)> switches;
    std::function<void(FeedbackScene&, Grabbable&)> act;
    // Compared in order, so the sequence of the pulses matters as well as their number.
    std::vector<std::string> pulses;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name when a check
    // fails.
    friend void PrintTo(const HapticsCase& c, std::ostream* os) { *os << c.name; }
};

class GrabbableHapticsTest : public ::testing::TestWithParam<HapticsCase> {};

TEST_P(GrabbableHapticsTest, EachCallbackPulsesTheHandItConcerns) {
    const HapticsCase& c = GetParam();
    FeedbackScene scene;
    Grabbable& box = scene.MakeBox("Box", kBoxAt, [&](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
        g.RemoteGrabbable = true;
        g.RemoteGrabDistance = 5.0f;
        auto& haptics = go.AddComponent<GrabbableHaptics>();
        // These values differ from the 0.1/0.1 of a collision pulse, so the text of a pulse also
        // tells which kind it was.
        haptics.VibrateAmplitude = 0.4f;
        haptics.VibrateDuration = 0.25f;
        // Calling an empty std::function throws, so cases without switches have to be skipped.
        if (c.switches) c.switches(haptics);
    });
    scene.Step();
    // Drops pulses from the setup, so that the comparison covers the action alone.
    scene.xr.ClearHapticImpulses();
    c.act(scene, box);
    EXPECT_EQ(scene.Pulses(), c.pulses);
}

// Two steps run but one pulse is expected: it marks the moment the box becomes the closest and
// does not repeat while it stays so.
void BringRightHand(FeedbackScene& s, Grabbable&) {
    s.right.transform().SetPosition(kBoxAt + Vector3(0.05f, 0, 0));
    s.Step(2);
}
// The right hand is moved first, yet the left pulse is expected first, so the order does not
// follow the order of the moves.
void BringBothHands(FeedbackScene& s, Grabbable&) {
    s.right.transform().SetPosition(kBoxAt + Vector3(0.05f, 0, 0));
    s.left.transform().SetPosition(kBoxAt + Vector3(-0.05f, 0, 0));
    s.Step(2);
}
void OfferToLeftHandFromAfar(FeedbackScene& s, Grabbable& box) {
    // Puts the box straight into the hand's list of remote candidates, so the hand itself can stay
    // 3 units away.
    s.left.GrabsInTrigger()->AddValidRemoteGrabbable(box.GetComponent<engine::Collider>(), &box);
    s.Step(2);
}
void GrabFromAfar(FeedbackScene& s, Grabbable& box) {
    // Grabs by direct call while the hand is still far off, so no pulse for coming close mixes
    // with the grab's own.
    s.right.GrabGrabbable(&box);
    s.Step();
}
void KnockWhileHeld(FeedbackScene& s, Grabbable& box) {
    s.Hold(s.right, box);
    s.xr.ClearHapticImpulses();  // the grab's own pulse
    s.KnockOnto(box);
}
// The hold comes first on purpose: a box that was held once must stay silent when it is knocked
// after the release.
void KnockAfterRelease(FeedbackScene& s, Grabbable& box) {
    s.Hold(s.right, box);
    s.Step();
    s.Open(ControllerHand::Right);
    s.xr.ClearHapticImpulses();
    s.KnockOnto(box);
}

// Each case with a switch turned off shares its action with a case that does pulse, so an empty
// list shows the switch working and not an action that failed to trigger.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, GrabbableHapticsTest,
    ::testing::Values(
        HapticsCase{"becoming the closest", {}, BringRightHand, {"Right 0.4/0.25"}},
        HapticsCase{"closest of both hands at once", {}, BringBothHands, {"Left 0.4/0.25", "Right 0.4/0.25"}},
        HapticsCase{"closest with pickup pulses off",
                    [](GrabbableHaptics& h) { h.HapticsOnValidPickup = false; },
                    BringRightHand,
                    {}},
        HapticsCase{"the closest remote", {}, OfferToLeftHandFromAfar, {"Left 0.4/0.25"}},
        HapticsCase{"remote with remote pulses off",
                    [](GrabbableHaptics& h) { h.HapticsOnValidRemotePickup = false; },
                    OfferToLeftHandFromAfar,
                    {}},
        HapticsCase{"grabbed", {}, GrabFromAfar, {"Right 0.4/0.25"}},
        HapticsCase{"grabbed with grab pulses off",
                    [](GrabbableHaptics& h) { h.HapticsOnGrab = false; },
                    GrabFromAfar,
                    {}},
        HapticsCase{"knocked while held", {}, KnockWhileHeld, {"Right 0.1/0.1"}},
        HapticsCase{"knocked with collision pulses off",
                    [](GrabbableHaptics& h) { h.HapticsOnCollision = false; },
                    KnockWhileHeld,
                    {}},
        HapticsCase{"knocked lying free after a hold", {}, KnockAfterRelease, {}}),
    testsupport::CaseName());

// ---------------------------------------------------------------- sounds

// Sound components that show which hand they remember.
struct AudioPeer : GrabbableAudio {
    Grabber* Remembered() const { return thisGrabber.get(); }
};
struct GrabSoundPeer : PlaySoundOnGrab {
    Grabber* Remembered() const { return thisGrabber.get(); }
};

struct SoundScene : FeedbackScene {
    // Sources that have stopped are left out, so a clip has to outlast the steps between the grab
    // and this query.
    std::vector<engine::AudioSource*> Playing(const std::string& clip) {
        std::vector<engine::AudioSource*> out;
        for (engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name() == clip) out.push_back(s);
        return out;
    }
};

TEST(GrabbableAudio, PlaysItsClipsAtTheObjectOnGrabAndRelease) {
    SoundScene scene;
    AudioPeer* audio = nullptr;
    Grabbable& box = scene.MakeBox("Box", kBoxAt, [&](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
        // The callback hands the component out through this pointer, because MakeBox returns just
        // the Grabbable.
        audio = &go.AddComponent<AudioPeer>();
        audio->OnGrabClip = engine::AudioClip::Create("pick", 0.5f);
        audio->OnGrabVolume = 0.6f;
        audio->OnGrabSpatialBlend = 0.3f;
        audio->OnReleaseClip = engine::AudioClip::Create("drop", 0.5f);
        // The range stays below 1, so a drop played at normal pitch would fail the upper check.
        audio->OnReleaseRandomizePitchMinimun = 0.5f;
        audio->OnReleaseRandomizePitchMaximum = 0.7f;
    });
    scene.Step();
    scene.Hold(scene.right, box);
    auto picks = scene.Playing("pick");
    ASSERT_EQ(picks.size(), 1u);
    ExpectNear(picks[0]->transform().position(), kBoxAt);
    EXPECT_FLOAT_EQ(picks[0]->volume, 0.6f);
    EXPECT_FLOAT_EQ(picks[0]->spatialBlend, 0.3f);
    EXPECT_FLOAT_EQ(picks[0]->pitch, 1.0f) << "both pitch bounds at 1: normal pitch";
    EXPECT_EQ(audio->Remembered(), &scene.right);
    scene.Open(ControllerHand::Right);
    auto drops = scene.Playing("drop");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_GE(drops[0]->pitch, 0.5f);
    EXPECT_LE(drops[0]->pitch, 0.7f);
}

TEST(GrabSounds, AMissingClipPlaysNothingAndTheHandIsStillRemembered) {
    SoundScene scene;
    AudioPeer* audio = nullptr;
    GrabSoundPeer* sound = nullptr;
    Grabbable& box = scene.MakeBox("Box", kBoxAt, [&](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
        audio = &go.AddComponent<AudioPeer>();
        sound = &go.AddComponent<GrabSoundPeer>();
    });
    scene.Step();
    scene.Hold(scene.left, box);
    scene.Open(ControllerHand::Left);
    // No source may exist at all, not even a silent one without a clip.
    EXPECT_TRUE(scene.world.FindObjectsOfType<engine::AudioSource>().empty());
    // The hand is still remembered after it has let go.
    EXPECT_EQ(audio->Remembered(), &scene.left);
    EXPECT_EQ(sound->Remembered(), &scene.left);
}

TEST(PlaySoundOnGrab, PlaysAtAPitchWithinItsRange) {
    SoundScene scene;
    Grabbable& box = scene.MakeBox("Box", kBoxAt, [&](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
        auto& sound = go.AddComponent<PlaySoundOnGrab>();
        sound.SoundToPlay = engine::AudioClip::Create("clack", 0.5f);
        // The range lies wholly above 1, so a sound played at normal pitch would fail the lower
        // check.
        sound.RandomizePitchMinimun = 1.2f;
        sound.RandomizePitchMaximum = 1.4f;
        sound.Volume = 0.5f;
    });
    scene.Step();
    scene.Hold(scene.right, box);
    auto clacks = scene.Playing("clack");
    ASSERT_EQ(clacks.size(), 1u);
    EXPECT_GE(clacks[0]->pitch, 1.2f);
    EXPECT_LE(clacks[0]->pitch, 1.4f);
    EXPECT_FLOAT_EQ(clacks[0]->volume, 0.5f);
    scene.Open(ControllerHand::Right);
    // The one source found is the grab's own, still playing; a sound on release would make it two.
    EXPECT_EQ(scene.Playing("clack").size(), 1u) << "nothing more on release";
}

}  // namespace
}  // namespace Torvik
