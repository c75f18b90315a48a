/*
 * Presses buttons and moves sliders in a simulated world and checks where the parts end up and
 * which callbacks they raise. Three scene structs extend ControlScene: each builds its control
 * inside world.Build, and the button and joint slider scenes also attach listeners that count or
 * record events. A test then places a finger, a hand or the part itself, runs frames with Step,
 * and reads local positions, counters or percentages. Input and movement take effect only through
 * Step, so most checks follow one. The button tests step once before they use the cap's position,
 * because the cap is built midway and rises to its top on that first step.
 */
#include <vector>

#include "controls/Button.h"
#include "controls/ControlsTestScene.h"
#include "controls/Slider.h"
#include "controls/SliderLinear.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "ui/UITrigger.h"

namespace Torvik::controls_test {
namespace {

// A button cap on a base at (0, 1, 0): its trigger volume around the cap, a body, and a spring
// joint unless told otherwise.
struct ButtonScene : ControlScene {
    // The world creates these objects, and the pointers are filled in during Build in the
    // constructor, so they are valid only while the scene lives.
    GameObject* base = nullptr;
    GameObject* cap = nullptr;
    Button* button = nullptr;
    // The listeners keep the address of these counters, so a scene must stay where it was
    // constructed and not be copied.
    Counter downs, ups;

    // The flags choose who may move the cap: with physics forces off the button animates it
    // itself, and with no body and physics forces on only the test moves it. The spring joint is
    // added only when there is a body for it to act on.
    explicit ButtonScene(bool allowPhysicsForces, bool withBody = true, bool withSpring = true) {
        // The cap is completed inside one Build so that the button wakes with its volume, body,
        // spring and physics setting already in place.
        world.Build([&] {
            base = &world.CreateGameObject("Button base");
            base->transform().SetPosition(Vector3(0, 1, 0));
            cap = &world.CreateGameObject("Button cap", &base->transform());
            cap->transform().SetLocalPosition(Vector3(0, 0.4f, 0));
            // The box reaches 0.4 above and below the cap. A finger placed at the raised height of
            // 0.55 is therefore still inside when the cap has sunk to 0.25, since the volume then
            // ends at 0.65. A shorter box would drop the finger halfway down and let the cap rise
            // again.
            auto& volume = cap->AddComponent<engine::BoxCollider>();
            volume.SetSize(Vector3(0.1f, 0.8f, 0.1f));  // covers the whole travel
            volume.SetIsTrigger(true);
            if (withBody) cap->AddComponent<engine::Rigidbody>().SetUseGravity(false);
            if (withBody && withSpring) cap->AddComponent<engine::SpringJoint>();
            button = &cap->AddComponent<Button>();
            button->AllowPhysicsForces = allowPhysicsForces;
        });
        downs.Listen(button->onButtonDown);
        ups.Listen(button->onButtonUp);
    }

    // Height relative to the base, which stands at y = 1: a raised cap reads 0.55 here and 1.55 in
    // CapWorld.
    float CapY() const { return cap->transform().localPosition().y; }
    Vector3 CapWorld() const { return cap->transform().position(); }

    // A fingertip of the UI pointer: a small trigger on a kinematic body, marked as UI finger.
    GameObject& MakeFinger(const Vector3& position) {
        GameObject* finger = nullptr;
        world.Build([&] {
            finger = &world.CreateGameObject("Finger");
            finger->transform().SetPosition(position);
            auto& body = finger->AddComponent<engine::Rigidbody>();
            // Kinematic, so the finger stays exactly where a test puts it and neither gravity nor
            // contact shifts it.
            body.SetIsKinematic(true);
            auto& tip = finger->AddComponent<engine::SphereCollider>();
            tip.SetRadius(0.02f);
            tip.SetIsTrigger(true);
            finger->AddComponent<UITrigger>();
        });
        return *finger;
    }
};

struct PresserCase {
    const char* name;
    enum Kind { EmptyHand, HoldingHand, Finger } kind;
    bool presses;
    // GoogleTest finds this function by its name and prints the case with it, so a failure shows
    // the readable name instead of raw bytes.
    friend void PrintTo(const PresserCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonPressers : public ::testing::TestWithParam<PresserCase> {};

TEST_P(ButtonPressers, AnEmptyHandOrAFingerPressesAHoldingHandDoesNot) {
    const PresserCase& c = GetParam();
    ButtonScene scene(false);
    scene.Step();
    ASSERT_NEAR(scene.CapY(), 0.55f, 1e-6f) << "the cap starts up";
    if (c.kind == PresserCase::Finger) {
        scene.MakeFinger(scene.CapWorld());
    } else {
        Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.CapWorld(), 0.05f);
        // The cup is created half a metre to the side, well outside the volume's half width of
        // 0.05, so what differs from the empty hand case is that this hand is holding something.
        if (c.kind == PresserCase::HoldingHand)
            scene.Hold(hand, scene.MakeBox("Cup", scene.CapWorld() + Vector3(0, 0, 0.5f)));
    }
    // Each frame covers 15/72 of the remaining way at 72 frames a second, so after 40 frames a
    // travel of 0.3 has shrunk to well under a tenth of a millimetre.
    scene.Step(40);
    EXPECT_EQ(scene.downs.count, c.presses ? 1 : 0);
    EXPECT_NEAR(scene.CapY(), c.presses ? 0.25f : 0.55f, 0.011f);
}

INSTANTIATE_TEST_SUITE_P(Who, ButtonPressers,
                         ::testing::Values(PresserCase{"empty hand", PresserCase::EmptyHand, true},
                                           PresserCase{"hand holding an object", PresserCase::HoldingHand,
                                                       false},
                                           PresserCase{"UI finger", PresserCase::Finger, true}),
                         testsupport::CaseName());

// Pressing without physics moves the cap 15 x frame time of the remaining way each frame.
TEST(Button, WithoutPhysicsTheCapMovesAFixedShareOfTheWayEachFrame) {
    ButtonScene scene(false);
    scene.Step();
    scene.MakeFinger(scene.CapWorld());
    scene.Step();  // the finger enters in this frame's physics step, before the frame step
    float share = 15.0f * kFrame;
    // The share is 15/72, about 0.208, so the first frame takes the cap from 0.55 to 0.4875 and
    // the next to about 0.438. The steps shrink because each one is a share of what is left.
    EXPECT_NEAR(scene.CapY(), 0.55f + (0.25f - 0.55f) * share, 1e-5f);
    float before = scene.CapY();
    scene.Step();
    EXPECT_NEAR(scene.CapY(), before + (0.25f - before) * share, 1e-5f);
    // A kinematic body ignores forces, so the spring joint on the cap cannot pull against the
    // movement the button makes itself.
    EXPECT_TRUE(scene.cap->GetComponent<engine::Rigidbody>()->isKinematic());
}

// With the defaults the cap clicks down at a local y of 0.26 or less and up at 0.54 or more.
TEST(Button, ClicksWithinTheToleranceOfEachEnd) {
    ButtonScene scene(true, false);  // no body: nothing moves the cap but the test
    scene.Step();
    auto at = [&](float y) {
        scene.cap->transform().SetLocalPosition(Vector3(0, y, 0));
        scene.Step();
    };
    at(0.2601f);
    EXPECT_EQ(scene.downs.count, 0);
    at(0.26f);
    EXPECT_EQ(scene.downs.count, 1);
    at(0.1f);
    EXPECT_NEAR(scene.CapY(), 0.25f, 1e-6f) << "clamped to the bottom";
    EXPECT_EQ(scene.downs.count, 1) << "down only once";
    at(0.5399f);
    EXPECT_EQ(scene.ups.count, 0);
    at(0.54f);
    EXPECT_EQ(scene.ups.count, 1);
    at(0.9f);
    EXPECT_NEAR(scene.CapY(), 0.55f, 1e-6f) << "clamped to the top";
    EXPECT_EQ(scene.ups.count, 1);
}

TEST(Button, ACapCrossingItsWholeTravelInOneFrameClicksDownAndUp) {
    ButtonScene scene(true, false);
    // The travel is as short as the click tolerance of 0.01, so the down range (up to 0.26) and
    // the up range (from 0.25) both cover all of it. Any height then counts as both ends at once.
    scene.button->MinLocalY = 0.25f;
    scene.button->MaxLocalY = 0.26f;
    std::vector<std::string> order;
    // The frame number is stored with each event, because separate counters would show neither the
    // order nor whether both came in the same frame.
    scene.button->onButtonDown.AddListener(
        [&] { order.push_back("down@" + std::to_string(scene.world.frameCount())); });
    scene.button->onButtonUp.AddListener(
        [&] { order.push_back("up@" + std::to_string(scene.world.frameCount())); });
    scene.Step();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].substr(0, 4), "down");
    // Dropping the five characters of "down@" and the three of "up@" leaves just the frame numbers
    // to compare.
    EXPECT_EQ(order[0].substr(5), order[1].substr(3)) << "both in the same frame";
}

TEST(Button, TheSpringIsOffWhilePressedAndPushesUpOtherwise) {
    ButtonScene scene(true);
    auto& spring = *scene.cap->GetComponent<engine::SpringJoint>();
    scene.Step();
    EXPECT_EQ(spring.spring, 1500.0f);
    GameObject& finger = scene.MakeFinger(scene.CapWorld());
    scene.Step(2);
    // With the spring at zero nothing pushes the cap back against the presser. The strength has to
    // return once the finger has left, or the cap would stay down.
    EXPECT_EQ(spring.spring, 0.0f);
    finger.transform().SetPosition(scene.CapWorld() + Vector3(0, 1, 0));
    scene.Step(2);
    EXPECT_EQ(spring.spring, 1500.0f);
}

TEST(Button, ClickSoundsPlayOnItsSource) {
    ButtonScene scene(false);
    auto down = ControlScene::Clip("Click down");
    auto up = ControlScene::Clip("Click up");
    auto& audio = scene.cap->AddComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    scene.button->ButtonClick = down;
    scene.button->ButtonClickUp = up;
    scene.Step();
    GameObject& finger = scene.MakeFinger(scene.CapWorld());
    scene.Step(40);
    // The click is recognised by the clip left on the source, so this shows which sound was
    // chosen, not that it was audible.
    EXPECT_EQ(audio.clip, down);
    // The cap has sunk to about 0.25, so the finger goes to about 1.25. The risen cap's volume
    // ends at 0.95, which means the finger is not touched again on the way up.
    finger.transform().SetPosition(scene.CapWorld() + Vector3(0, 1, 0));
    scene.Step(40);
    EXPECT_EQ(audio.clip, up);
    EXPECT_EQ(scene.ups.count, 1);
}

TEST(Button, WithoutABodyOrPhysicsItStillWorks) {
    ButtonScene scene(false, false);
    scene.Step();
    // The cap has no body here, so the finger's kinematic body is the only one in the pair that
    // meets.
    scene.MakeFinger(scene.CapWorld());
    scene.Step(40);
    EXPECT_EQ(scene.downs.count, 1);
}

// A presser whose collider goes away inside the volume raises no exit: it is forgotten, so the cap
// comes back up.
struct LostPresserCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case list capture nothing.
    void (*lose)(GameObject& finger);
    friend void PrintTo(const LostPresserCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonLostPresser : public ::testing::TestWithParam<LostPresserCase> {};

TEST_P(ButtonLostPresser, IsForgottenAndTheCapComesBackUp) {
    ButtonScene scene(false);
    scene.Step();
    GameObject& finger = scene.MakeFinger(scene.CapWorld());
    scene.Step(40);
    // Stops here if the press never happened, since a cap that had stayed at 0.55 would also pass
    // the height check at the end.
    ASSERT_EQ(scene.downs.count, 1);
    // The finger may be destroyed by this call, so the reference must not be used afterwards.
    GetParam().lose(finger);
    scene.Step(40);
    EXPECT_EQ(scene.ups.count, 1);
    EXPECT_NEAR(scene.CapY(), 0.55f, 0.011f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonLostPresser,
    ::testing::Values(
        LostPresserCase{"collider switched off",
                        [](GameObject& f) { f.GetComponent<engine::SphereCollider>()->SetEnabled(false); }},
        LostPresserCase{"object deactivated", [](GameObject& f) { f.SetActive(false); }},
        LostPresserCase{"object destroyed", [](GameObject& f) { engine::Destroy(&f); }},
        LostPresserCase{"collider destroyed",
                        [](GameObject& f) { engine::Destroy(f.GetComponent<engine::SphereCollider>()); }}),
    testsupport::CaseName());

// ------------------------------------------------------------------ slider

struct SliderScene : ControlScene {
    // The handle must be declared before the slider: members are initialised in declaration order,
    // and the slider reference is looked up on the handle.
    GameObject& handle;
    Slider& slider;
    std::vector<float> heard;

    explicit SliderScene(float limit, bool withJoint = true)
        : handle(MakeBody("Drawer", Vector3(0, 1, 0), Vector3(0.1f),
                          [&](GameObject& go) {
                              // A zero limit with a joint and no joint at all are different cases:
                              // the first leaves no travel, the second makes the slider use its
                              // own default span.
                              if (withJoint)
                                  go.AddComponent<engine::ConfigurableJoint>().linearLimit.limit = limit;
                              go.AddComponent<Slider>();
                          })),
          slider(*handle.GetComponent<Slider>()) {
        slider.onSliderChange.AddListener([this](float p) { heard.push_back(p); });
        // Made kinematic so that between At calls neither the joint nor any force moves the drawer
        // away from the tested position.
        handle.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    }
    // The drawer has no parent, so its local position is also its world position, and y = 1 keeps
    // it at the height where it was built.
    void At(float x) {
        handle.transform().SetLocalPosition(Vector3(x, 1, 0));
        Step();
    }
};

TEST(Slider, ReadsZeroToOneHundredAcrossTheJointsLimitsAndCallsOnlyOnChange) {
    SliderScene scene(0.2f);
    scene.At(-0.2f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 0.0f);
    EXPECT_TRUE(scene.heard.empty()) << "0 is no change from the start";
    scene.At(0.2f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 100.0f);
    scene.At(0.0f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 50.0f);
    // The exact shares here are 50.125 and 50.225, and 50.375 for the next position, yet the last
    // must read 51. Plain rounding to the nearest whole number would give 50 for all three, so
    // these values pin down the slider's own rounding.
    scene.At(0.0005f);
    scene.At(0.0009f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 50.0f);
    scene.At(0.0015f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 51.0f);
    // The first 0 and the repeated 50s are absent, because a callback comes only when the reported
    // value differs from the last one.
    EXPECT_EQ(scene.heard, (std::vector<float>{100.0f, 50.0f, 51.0f}));
}

TEST(Slider, WithoutAJointItSpansPlusMinusFifteenCentimetres) {
    SliderScene scene(0.0f, false);
    scene.At(0.15f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 100.0f);
    // The span is 0.3 wide from -0.15, so -0.075 lies 0.075 along it, which is 25 percent.
    scene.At(-0.075f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 25.0f);
}

TEST(Slider, AJointLimitOfZeroReadsZeroWithOneWarning) {
    SliderScene scene(0.0f);
    // With both ends at 0 a share of the span would divide by zero, so the reading has to stay 0
    // at any position. Two positions are tried to show that the warning is not repeated.
    scene.At(0.1f);
    scene.At(-0.1f);
    EXPECT_EQ(scene.slider.SlidePercentage(), 0.0f);
    EXPECT_TRUE(scene.heard.empty());
    EXPECT_EQ(scene.Warnings("\"Drawer\""), 1);
}

// ------------------------------------------------------------------ linear slider

struct LinearScene : ControlScene {
    GameObject* rail = nullptr;
    GameObject* handle = nullptr;
    SliderLinear* slide = nullptr;
    Grabbable* grabbable = nullptr;

    explicit LinearScene(GrabPhysics physics, float returnSpeed = 0.0f) {
        world.Build([&] {
            rail = &world.CreateGameObject("Rail");
            // The quarter turn lays the rail's z along the world's x, so a slide that mixed up
            // local and world axes would fail these tests.
            rail->transform().SetPositionAndRotation(Vector3(0, 1, 0), engine::Euler(0, 90, 0));
            handle = &world.CreateGameObject("Knob", &rail->transform());
            // The x of 0.1 sets the handle beside the rail's origin, which lets the tests see that
            // the slide keeps this offset instead of resetting it to 0.
            handle->transform().SetLocalPosition(Vector3(0.1f, 0.0f, 0.0f));
            handle->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
            grabbable = &handle->AddComponent<Grabbable>();
            grabbable->GrabPhysics = physics;
            slide = &handle->AddComponent<SliderLinear>();
            // The limits are uneven around the starting z of 0, so swapped or mirrored limits
            // would show up.
            slide->MinLocalZ = -0.3f;
            slide->MaxLocalZ = 0.1f;
            slide->AnimateSlideReturn = returnSpeed;
        });
    }
    Vector3 Local() const { return handle->transform().localPosition(); }
    // A world point at the given rail-local position.
    Vector3 OnRail(const Vector3& local) const { return rail->transform().TransformPoint(local); }
};

TEST(SliderLinear, AHeldHandleFollowsTheHandAlongItsZAtFiveMetresPerSecond) {
    LinearScene scene(GrabPhysics::None);
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.OnRail(Vector3(0.1f, 0, 0)));
    scene.Hold(hand, *scene.grabbable);
    // The hand also moves in x and y, and the handle must ignore both and follow z alone.
    hand.transform().SetPosition(scene.OnRail(Vector3(0.3f, 0.2f, -0.2f)));
    scene.Step();
    EXPECT_NEAR(scene.Local().x, 0.1f, 1e-5f);
    EXPECT_NEAR(scene.Local().y, 0.0f, 1e-5f);
    EXPECT_LT(scene.Local().z, 0.0f);
    // One frame at 5 metres per second allows about 0.069 of the 0.2 to go, so the handle must
    // have started but cannot have arrived. The 20 frames that follow allow about 1.39, more than
    // enough.
    EXPECT_GE(scene.Local().z, -5.0f * kFrame - 1e-5f);
    scene.Step(20);
    ExpectNear(scene.Local(), Vector3(0.1f, 0.0f, -0.2f), 1e-3f);

    hand.transform().SetPosition(scene.OnRail(Vector3(0.1f, 0.0f, -2.0f)));
    scene.Step(40);
    ExpectNear(scene.Local(), Vector3(0.1f, 0.0f, -0.3f), 1e-5f);
}

TEST(SliderLinear, ReleasedItSlidesBackAtItsReturnSpeedOrStays) {
    LinearScene returning(GrabPhysics::None, 0.5f);
    Grabber& hand = returning.MakeHand(ControllerHand::Right, returning.OnRail(Vector3(0.1f, 0, 0)));
    returning.Hold(hand, *returning.grabbable);
    hand.transform().SetPosition(returning.OnRail(Vector3(0.1f, 0.0f, -0.2f)));
    returning.Step(30);
    returning.Open(ControllerHand::Right);
    // Read after the hand opens, so that the next check measures the movement of exactly one
    // frame.
    float z = returning.Local().z;
    returning.Step();
    EXPECT_NEAR(returning.Local().z, z + 0.5f * kFrame, 1e-5f);
    // A frame returns about 0.0069, so the 0.2 back to the starting z takes about 29 frames. The
    // handle must then stop at 0, where it began, and not run on to the upper limit of 0.1.
    returning.Step(30);
    ExpectNear(returning.Local(), Vector3(0.1f, 0.0f, 0.0f), 1e-5f);
}

TEST(SliderLinear, WithoutAReturnSpeedAReleasedHandleStaysWhereItWasLetGo) {
    LinearScene scene(GrabPhysics::None, 0.0f);
    Grabber& hand = scene.MakeHand(ControllerHand::Right, scene.OnRail(Vector3(0.1f, 0, 0)));
    scene.Hold(hand, *scene.grabbable);
    hand.transform().SetPosition(scene.OnRail(Vector3(0.1f, 0.0f, -0.2f)));
    scene.Step(30);
    scene.Open(ControllerHand::Right);
    scene.Step(30);
    EXPECT_NEAR(scene.Local().z, -0.2f, 1e-3f);
}

// A grabbable that moves itself is only clamped, never moved by the slide.
TEST(SliderLinear, AHandleWithItsOwnGrabPhysicsIsOnlyClamped) {
    LinearScene scene(GrabPhysics::Kinematic);
    scene.Step();
    // The z of -0.1 lies within -0.3 to 0.1, so even an x and y off the rail's line are left
    // alone. Only a z outside the limits, as in the next position, makes the slide write to the
    // handle.
    scene.handle->transform().SetLocalPosition(Vector3(0.3f, 0.2f, -0.1f));
    scene.Step();
    ExpectNear(scene.Local(), Vector3(0.3f, 0.2f, -0.1f), 1e-6f);
    scene.handle->transform().SetLocalPosition(Vector3(0.3f, 0.2f, -0.5f));
    scene.Step();
    ExpectNear(scene.Local(), Vector3(0.1f, 0.0f, -0.3f), 1e-6f);  // the clamp puts it back on the line
}

}  // namespace
}  // namespace Torvik::controls_test
