/*
 * Presses a virtual key with fingertip colliders and records the world time of its clicks. Most
 * tests call the key's enter and exit handlers themselves and then step the world, which keeps the
 * timing exact; the last one moves a fingertip through the physics world instead. They cover the
 * repeat rhythm while held, counting several fingertips, forgetting ones that vanish, and the
 * key's movement.
 */
#include "support/CaseNames.h"
#include "ui/UIButtonCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "ui/PointerSceneFixture.h"
#include "ui/UITrigger.h"

namespace Torvik {
namespace {
using engine::GameObject;
using engine::Vector3;
using ui_testing::kFrame;

// A key graphic with a button, its trigger collider below it, and fingertips to put in.
struct KeyScene {
    engine::World world;
    engine::Button* button = nullptr;
    UIButtonCollider* key = nullptr;
    // Stays null when the scene is built without a box, so tests that pass withBox = false must
    // not use it.
    engine::BoxCollider* box = nullptr;
    std::vector<double> clickTimes;

    explicit KeyScene(const std::function<void(UIButtonCollider&)>& configure = {}, bool withBox = true) {
        world.Build([&] {
            GameObject& graphic = world.CreateGameObject("KeyA");
            button = &graphic.AddComponent<engine::Button>();
            GameObject& sensor = world.CreateGameObject("KeyCollider", &graphic.transform());
            if (withBox) {
                box = &sensor.AddComponent<engine::BoxCollider>();
                box->SetIsTrigger(true);
                box->SetCenter(Vector3(0.0f, 0.0f, 0.02f));
            }
            key = &sensor.AddComponent<UIButtonCollider>();
            // Runs inside Build, after the component exists but before it wakes, so changed
            // settings count from the start.
            if (configure) configure(*key);
        });
        // The listener keeps a pointer to this scene, so the scene must stay where it was
        // constructed.
        button->onClick.AddListener([this] { clickTimes.push_back(world.timeAsDouble()); });
    }

    // With `marked` false the collider lacks the UITrigger component, which is what the key looks
    // for in a presser.
    engine::Collider& Finger(const std::string& name, bool marked = true) {
        GameObject& tip = world.CreateGameObject(name);
        auto& collider = tip.AddComponent<engine::SphereCollider>();
        collider.SetIsTrigger(true);
        if (marked) tip.AddComponent<UITrigger>();
        return collider;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Reads the graphic, the parent of the collider object, since that is what the animation
    // moves.
    float keyZ() const { return key->transform().parent()->localPosition().z; }
};

TEST(UIButtonColliderTiming, APressClicksAtOnceThenAfterHalfASecondThenEveryTenth) {
    KeyScene s;
    engine::Collider& finger = s.Finger("Fingertip");
    s.key->OnTriggerEnter(finger);
    // One second. Clicks fall on frames 1, 33, 40, 47, 54 and 61; the next would be frame 68, so
    // there are six.
    s.Step(64);
    ASSERT_EQ(s.clickTimes.size(), 6u);
    // Exact comparison works because 1/64 s and its multiples have exact binary values.
    EXPECT_DOUBLE_EQ(s.clickTimes[0], kFrame);
    EXPECT_DOUBLE_EQ(s.clickTimes[1] - s.clickTimes[0], 0.5);
    // The first frame at or past 0.1 s is 7 frames of 1/64 s.
    for (size_t i = 2; i < s.clickTimes.size(); ++i)
        EXPECT_DOUBLE_EQ(s.clickTimes[i] - s.clickTimes[i - 1], 7.0 * kFrame);
}

TEST(UIButtonColliderTiming, WithoutHoldingDownAHeldKeyClicksOnce) {
    KeyScene s([](UIButtonCollider& k) { k.CanBeHeldDown = false; });
    engine::Collider& finger = s.Finger("Fingertip");
    s.key->OnTriggerEnter(finger);
    // Two seconds, well past the half second after which a repeating key would click again.
    s.Step(128);
    EXPECT_EQ(s.clickTimes.size(), 1u);
    s.key->OnTriggerExit(finger);
    // Lets the key update with nobody inside, so the next enter counts as a new press.
    s.Step();
    s.key->OnTriggerEnter(finger);
    s.Step();
    EXPECT_EQ(s.clickTimes.size(), 2u);
}

TEST(UIButtonColliderPressers, TwoFingertipsCountAsOnePressAndTheKeyReleasesWhenBothLeft) {
    KeyScene s;
    engine::Collider& index = s.Finger("Index");
    engine::Collider& middle = s.Finger("Middle");
    s.key->OnTriggerEnter(index);
    s.key->OnTriggerEnter(middle);
    s.key->OnTriggerEnter(index);  // a second enter of the same collider changes nothing
    s.Step();
    EXPECT_EQ(s.key->pressersInside(), 2);
    EXPECT_EQ(s.clickTimes.size(), 1u);
    s.key->OnTriggerExit(index);
    // Eleven frames since the press, short of the 32 until a repeat is due, so a second click here
    // could only come from miscounting the fingertips.
    s.Step(10);
    EXPECT_EQ(s.clickTimes.size(), 1u);
    EXPECT_EQ(s.key->clickCount(), 1);
    s.key->OnTriggerExit(middle);
    s.Step();
    // The count belongs to one press and starts over at release, unlike clickTimes, which keeps
    // growing.
    EXPECT_EQ(s.key->clickCount(), 0);
    s.key->OnTriggerEnter(middle);
    s.Step();
    EXPECT_EQ(s.clickTimes.size(), 2u);
}

TEST(UIButtonColliderPressers, CollidersWithoutAUITriggerArePassedBy) {
    KeyScene s;
    engine::Collider& sleeve = s.Finger("Sleeve", false);
    s.key->OnTriggerEnter(sleeve);
    // Longer than the half second before the first repeat, so neither an immediate nor a delayed
    // click can go unnoticed.
    s.Step(40);
    EXPECT_TRUE(s.clickTimes.empty());
    EXPECT_EQ(s.key->pressersInside(), 0);
}

struct GoneCase {
    std::string name;
    // Gets the scene too, because destroying an object goes through its world.
    std::function<void(KeyScene&, engine::Collider&)> remove;
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class UIButtonColliderGoneFinger : public ::testing::TestWithParam<GoneCase> {};

// The engine raises no exit for these: without forgetting them the key would stay held for good.
TEST_P(UIButtonColliderGoneFinger, AFingerThatWentAwayInsideNoLongerHoldsTheKey) {
    KeyScene s;
    engine::Collider& finger = s.Finger("Fingertip");
    s.key->OnTriggerEnter(finger);
    s.Step();
    GetParam().remove(s, finger);
    // Had the key still been held, repeats would have started half a second after the first click,
    // well within these 64 frames.
    s.Step(64);
    EXPECT_EQ(s.clickTimes.size(), 1u);
    EXPECT_EQ(s.key->pressersInside(), 0);
    EXPECT_EQ(s.key->clickCount(), 0);
    // A new fingertip, since the old one no longer exists in the destroyed case. Its click shows
    // that the key was really released and can be pressed again.
    engine::Collider& other = s.Finger("Other");
    s.key->OnTriggerEnter(other);
    s.Step();
    EXPECT_EQ(s.clickTimes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIButtonColliderGoneFinger,
    ::testing::Values(
        GoneCase{"SwitchedOff", [](KeyScene&, engine::Collider& c) { c.SetEnabled(false); }},
        GoneCase{"Deactivated", [](KeyScene&, engine::Collider& c) { c.gameObject().SetActive(false); }},
        GoneCase{"Destroyed", [](KeyScene& s, engine::Collider& c) { s.world.Destroy(&c.gameObject()); }}),
    testsupport::CaseName());

TEST(UIButtonColliderAnimation, TheKeyMovesInWhilePressedAndBackWhenLetGo) {
    KeyScene s;
    engine::Collider& finger = s.Finger("Fingertip");
    s.key->OnTriggerEnter(finger);
    s.Step();
    // The share of the remaining way covered in one frame: 15/64, about 0.234. The first frame
    // thus moves the key about 0.0023 of its 0.01 travel.
    const float factor = kFrame * 15.0f;
    EXPECT_NEAR(s.keyZ(), 0.01f * factor, 1e-6f);
    // The box's centre moves back by as much as the key moves in, so their sum stays 0.02 and the
    // sensor keeps its place while the graphic sinks. Otherwise the key's own movement could carry
    // the sensor off the fingertip.
    EXPECT_NEAR(s.box->center().z, 0.02f - 0.01f * factor, 1e-6f);
    // The remaining distance shrinks by the same factor each frame, so 60 frames bring it far
    // below the tolerance.
    s.Step(60);
    EXPECT_NEAR(s.keyZ(), 0.01f, 1e-5f);
    EXPECT_NEAR(s.box->center().z, 0.01f, 1e-5f);
    s.key->OnTriggerExit(finger);
    s.Step(60);
    EXPECT_NEAR(s.keyZ(), 0.0f, 1e-5f);
    EXPECT_NEAR(s.box->center().z, 0.02f, 1e-5f);
}

TEST(UIButtonColliderAnimation, AKeyWithoutABoxColliderStillMovesAndClicks) {
    KeyScene s({}, false);
    engine::Collider& finger = s.Finger("Fingertip");
    s.key->OnTriggerEnter(finger);
    s.Step(60);
    EXPECT_NEAR(s.keyZ(), 0.01f, 1e-5f);
    // At least one, not exactly one: 60 frames are long enough for repeats.
    EXPECT_GE(s.clickTimes.size(), 1u);
}

TEST(UIButtonColliderAnimation, WithoutAnimationNothingMoves) {
    KeyScene s([](UIButtonCollider& k) { k.AnimateKey = false; });
    engine::Collider& finger = s.Finger("Fingertip");
    s.key->OnTriggerEnter(finger);
    // Too short for a repeat, so exactly one click is expected.
    s.Step(10);
    EXPECT_FLOAT_EQ(s.keyZ(), 0.0f);
    EXPECT_FLOAT_EQ(s.box->center().z, 0.02f);
    EXPECT_EQ(s.clickTimes.size(), 1u);
}

TEST(UIButtonColliderPhysics, AFingertipMovedIntoTheKeyThroughThePhysicsWorldClicksIt) {
    KeyScene s;
    // Half a depth of 0.01 around the centre at 0.02 makes the sensor span z = 0.01 to 0.03.
    s.box->SetSize(Vector3(0.05f, 0.05f, 0.02f));
    engine::Collider& finger = s.Finger("Fingertip");
    static_cast<engine::SphereCollider&>(finger).SetRadius(0.01f);
    auto& body = finger.gameObject().AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the fingertip stays where the test puts it.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    // With its radius of 0.01 the fingertip reaches z = -0.19, clear of the sensor.
    finger.transform().SetPosition(Vector3(0.0f, 0.0f, -0.2f));
    s.Step(5);
    EXPECT_TRUE(s.clickTimes.empty());
    finger.transform().SetPosition(Vector3(0.0f, 0.0f, 0.02f));
    s.Step(5);
    EXPECT_EQ(s.clickTimes.size(), 1u);
    finger.transform().SetPosition(Vector3(0.0f, 0.0f, -0.2f));
    s.Step(5);
    // Nobody called the exit handler here, so an empty key shows that the physics step reported
    // the fingertip leaving.
    EXPECT_EQ(s.key->pressersInside(), 0);
}

}  // namespace
}  // namespace Torvik
