/*
 * Checks a group of small components, mostly by building a few objects, running a set number of
 * frames and reading the result back. Many expectations are frame arithmetic: speed or delay times
 * the frame time, or who updates before whom. Several scenes also contain components with missing
 * references, where getting through the frame is itself the check. The last tests send a simulated
 * left trigger through the input system, so their device values must be set before the frame that
 * reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/xr/XRDevices.h"
#include "input/AnimateOnInput.h"
#include "input/CameraDisabler.h"
#include "input/DestroyIfPlayMode.h"
#include "input/DestroyObjectWithDelay.h"
#include "input/FollowTransform.h"
#include "input/IgnoreColliders.h"
#include "input/InputBridge.h"
#include "input/MeshVisibilityHelper.h"
#include "input/RotateObject.h"
#include "input/RotateTowards.h"
#include "input/ScaleMaterialHelper.h"
#include "input/ToggleActiveOnInputAction.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::GameObject;
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

constexpr float kFrame = 0.02f;

float Gap(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

class SmallComponentsTest : public ::testing::Test {
protected:
    void Frames(int count, float frame = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Step(frame);
    }
    engine::World world;
};

// The list mixes a usable collider with a disabled one, a destroyed one and a null entry. The
// component has to pass over the last three and still handle the first.
TEST_F(SmallComponentsTest, IgnoreCollidersSkipsMissingAndSwitchedOffColliders) {
    engine::BoxCollider *own = nullptr, *listed = nullptr, *off = nullptr, *gone = nullptr;
    world.Build([&] {
        auto& self = world.CreateGameObject("Self");
        own = &self.AddComponent<engine::BoxCollider>();
        listed = &world.CreateGameObject("Listed").AddComponent<engine::BoxCollider>();
        off = &world.CreateGameObject("Off").AddComponent<engine::BoxCollider>();
        off->SetEnabled(false);
        gone = &world.CreateGameObject("Gone").AddComponent<engine::BoxCollider>();
        auto& ignore = self.AddComponent<IgnoreColliders>();
        ignore.CollidersToIgnore = {listed, off, gone, nullptr};
    });
    // Destroyed after the list was filled but before the first frame, so the component meets an
    // entry whose object has gone. The pointer must not be used from here on.
    world.Destroy(&gone->gameObject());
    Frames(1);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*own, *listed));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*own, *off));
}

// Moves its object in the frame step, after the followers' frame step.
class Mover : public engine::Behaviour {
public:
    void Update() override { transform().SetPosition(transform().position() + Vector3(1, 0, 0)); }
};

// The target moves 1 m per frame and stands at x = 3 after three frames. The follower using Update
// runs before the Mover and has seen x = 2; the one using LateUpdate runs after it and has seen 3.
TEST_F(SmallComponentsTest, FollowTransformTracksItsTargetInTheStepsItIsGiven) {
    FollowTransform *early = nullptr, *late = nullptr, *still = nullptr;
    GameObject* target = nullptr;
    world.Build([&] {
        auto& parent = world.CreateGameObject("Parent");
        // Starts under a parent so that UnparentOnStart has something to undo.
        early = &world.CreateGameObject("Early", &parent.transform()).AddComponent<FollowTransform>();
        early->UnparentOnStart = true;
        early->YOffset = 0.5f;
        late = &world.CreateGameObject("Late").AddComponent<FollowTransform>();
        late->UseUpdate = false;
        late->UseLateUpdate = true;
        still = &world.CreateGameObject("Still").AddComponent<FollowTransform>();
        target = &world.CreateGameObject("Target");
        target->transform().SetRotation(engine::Euler(0, 45, 0));
        // Added after the followers; the one-frame lag expected below rests on its Update running
        // after theirs.
        target->AddComponent<Mover>();
        early->FollowTarget = &target->transform();
        late->FollowTarget = &target->transform();
        // With rotation matching off, this follower keeps the identity rotation although the
        // target is turned by 45 degrees.
        late->MatchRotation = false;
    });
    Frames(3);
    EXPECT_EQ(early->transform().parent(), nullptr);
    EXPECT_NEAR(Gap(early->transform().position(), Vector3(2, 0.5f, 0)), 0.0f, 1e-5f) << "a frame behind";
    EXPECT_NEAR(engine::Angle(early->transform().rotation(), target->transform().rotation()), 0.0f, 0.05f);
    EXPECT_NEAR(Gap(late->transform().position(), Vector3(3, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Angle(late->transform().rotation(), engine::Quaternion(1, 0, 0, 0)), 0.0f, 0.05f);
    EXPECT_EQ(still->transform().position(), Vector3(0, 0, 0)) << "no target, no move";
}

TEST_F(SmallComponentsTest, RotateObjectTurnsAboutItsOwnAxes) {
    auto& object = world.CreateGameObject("Spinner");
    object.transform().SetRotation(engine::Euler(90, 0, 0));  // own up now points along world -Z
    auto& spin = object.AddComponent<RotateObject>();
    spin.RotateSpeed = 90.0f;
    Frames(1, 0.25f);
    // A speed of 90 degrees per second over 0.25 s gives 22.5 degrees. The turn is multiplied on
    // the right, which applies it about the object's own up axis; on the left it would turn about
    // the world's.
    const engine::Quaternion expected = engine::Euler(90, 0, 0) * engine::AngleAxis(22.5f, engine::Vec3::up);
    EXPECT_NEAR(engine::Angle(object.transform().rotation(), expected), 0.0f, 0.05f);
}

// The object's forward is what turns: one radian per second at most, then it faces the target.
TEST_F(SmallComponentsTest, RotateTowardsTurnsTheForwardAxisGradually) {
    auto& target = world.CreateGameObject("Target");
    target.transform().SetPosition(Vector3(5, 0, 0));
    auto& object = world.CreateGameObject("Turret");
    object.AddComponent<RotateTowards>().TargetTransform = &target.transform();
    Frames(1, 0.25f);
    // One frame allows 0.25 rad, about 14.3 degrees, of the 90 needed.
    EXPECT_NEAR(engine::Angle(object.transform().forward(), engine::Vec3::forward), 0.25f * engine::Rad2Deg,
                0.1f);
    EXPECT_GT(object.transform().forward().x, 0.0f);
    // Nine frames allow 2.25 rad in total, more than the 1.57 of a quarter turn, so the object
    // must have stopped at the target instead of turning past it.
    Frames(8, 0.25f);
    EXPECT_NEAR(Gap(object.transform().forward(), engine::Vec3::right), 0.0f, 1e-4f);
    // The turn must not add any roll.
    EXPECT_NEAR(Gap(object.transform().up(), engine::Vec3::up), 0.0f, 1e-4f);
}

TEST_F(SmallComponentsTest, DestroyersRemoveTheirObjects) {
    // At half speed a 0.02 s frame advances scaled time by 0.01 s, so the 0.5 s delay takes 50
    // frames: the object is still there after 49 and gone after 52.
    world.SetTimeScale(0.5f);
    auto& delayed = world.CreateGameObject("Delayed");
    delayed.AddComponent<DestroyObjectWithDelay>().DestroySeconds = 0.5f;
    auto& authoring = world.CreateGameObject("Gizmo");
    authoring.AddComponent<DestroyIfPlayMode>();
    // These references turn false once their object is destroyed, whereas the plain C++ references
    // above would dangle.
    const engine::Ref<GameObject> delayedRef(delayed), authoringRef(authoring);
    Frames(1);
    EXPECT_FALSE(authoringRef);
    EXPECT_TRUE(world.log().Contains("Gizmo should not exist while the game runs"));
    Frames(48);  // 0.5 s scaled at half speed is 1 s real
    EXPECT_TRUE(delayedRef);
    Frames(3);
    EXPECT_FALSE(delayedRef);
}

// One working setup per helper, next to objects that lack what the helper needs.
TEST_F(SmallComponentsTest, MeshAndMaterialHelpersSetTheirRenderers) {
    engine::SkinnedMeshRenderer* skin = nullptr;
    engine::MeshRenderer* floor = nullptr;
    auto shared = engine::Material::Create("Tiles");
    world.Build([&] {
        auto& body = world.CreateGameObject("Body");
        skin = &body.AddComponent<engine::SkinnedMeshRenderer>();
        auto& helper = body.AddComponent<MeshVisibilityHelper>();
        helper.skinnedMeshRenderer = skin;
        helper.InitialShadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
        // Has no renderer assigned; the helper must cope with that during the frame.
        world.CreateGameObject("Lonely").AddComponent<MeshVisibilityHelper>();

        auto& ground = world.CreateGameObject("Floor");
        floor = &ground.AddComponent<engine::MeshRenderer>();
        floor->SetSharedMaterial(shared);
        auto& scale = ground.AddComponent<ScaleMaterialHelper>();
        scale.Tiling = engine::Vector2(4, 2);
        scale.Offset = engine::Vector2(0.5f, 0);
        // Two gaps for the material helper: this object has no renderer at all, the next has a
        // renderer without a material.
        world.CreateGameObject("Bare").AddComponent<ScaleMaterialHelper>();
        auto& noMaterial = world.CreateGameObject("NoMaterial");
        noMaterial.AddComponent<engine::MeshRenderer>();
        noMaterial.AddComponent<ScaleMaterialHelper>();
    });
    Frames(1);
    EXPECT_EQ(skin->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);
    EXPECT_EQ(floor->material()->mainTextureScale, engine::Vector2(4, 2));
    EXPECT_EQ(floor->material()->mainTextureOffset, engine::Vector2(0.5f, 0));
    // The shared material must keep its scale of 1, or other objects using it would change too.
    EXPECT_EQ(shared->mainTextureScale, engine::Vector2(1, 1)) << "only the renderer's own instance";
}

// One scene for the camera switch. The distance is measured along Z from the mirror at the origin
// and has no effect without a main camera.
struct CameraCase {
    const char* name;
    bool mainCamera;
    float distance;
    bool meshCheck;
    bool screenSeen;
    bool expectedOn;

    friend void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
};

class CameraDisablerTest : public ::testing::TestWithParam<CameraCase> {};

// The mirror carries the camera to be switched, the screen and the disabler, and a single frame
// has to settle the state.
TEST_P(CameraDisablerTest, SwitchesTheCameraToMatchVisibility) {
    const CameraCase& c = GetParam();
    engine::World world;
    engine::Camera* target = nullptr;
    world.Build([&] {
        if (c.mainCamera) {
            auto& head = world.CreateGameObject("Head");
            head.SetTag("MainCamera");
            head.AddComponent<engine::Camera>();
            head.transform().SetPosition(Vector3(0, 0, c.distance));
        }
        auto& mirror = world.CreateGameObject("Mirror");
        target = &mirror.AddComponent<engine::Camera>();
        auto& screen = mirror.AddComponent<engine::MeshRenderer>();
        // Sets visibility by hand, so the result does not depend on real rendering.
        screen.SetVisible(c.screenSeen);
        auto& disabler = mirror.AddComponent<CameraDisabler>();
        disabler.TargetCamera = target;
        disabler.MeshRenderCheck = c.meshCheck;
        disabler.RenderCheck = &screen;
    });
    world.Step(kFrame);
    EXPECT_EQ(target->enabled(), c.expectedOn) << c.name;
}

// Two conditions can switch the camera off: a main camera too far away (30 is, 10 is not), or an
// unseen mesh while MeshRenderCheck is on. With the check off an unseen mesh is ignored, and
// without a main camera the target stays on.
INSTANTIATE_TEST_SUITE_P(Cases, CameraDisablerTest,
                         ::testing::Values(CameraCase{"near", true, 10.0f, false, true, true},
                                           CameraCase{"far", true, 30.0f, false, true, false},
                                           CameraCase{"unseen", true, 10.0f, true, false, false},
                                           CameraCase{"unseenUnchecked", true, 10.0f, false, false, true},
                                           CameraCase{"noMainCamera", false, 0.0f, false, true, true}),
                         testsupport::CaseName());

// Adds a left controller and a button action bound to its trigger, so a test can press the trigger
// by setting a feature value.
class InputDrivenTest : public SmallComponentsTest {
protected:
    void SetUp() override {
        left = xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
        trigger = world.Service<engine::InputSystem>().CreateAction("toggle", engine::InputActionType::Button,
                                                                    "<XRController>{LeftHand}/{trigger}");
        trigger->Enable();
    }
    // Bound while the fixture is constructed; that works because world belongs to the base class
    // and already exists by then.
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    std::shared_ptr<engine::XRDevice> left;
    std::shared_ptr<engine::InputAction> trigger;
};

// The menu starts active, and the first press turns it off. Holding the trigger for a second frame
// must not flip it back.
TEST_F(InputDrivenTest, ToggleFlipsOncePerPerformedActionWhileSwitchedOn) {
    auto& menu = world.CreateGameObject("Menu");
    auto& toggle = world.CreateGameObject("Toggle").AddComponent<ToggleActiveOnInputAction>();
    toggle.InputAction = trigger;
    toggle.ToggleObject = &menu;
    left->SetFeatureValue(engine::CommonUsages::trigger, 1.0f);
    Frames(2);
    EXPECT_FALSE(menu.activeSelf()) << "held for two frames, performed once";
    // The release lets the next press count as a new one. Without it, the check on the
    // switched-off toggle would prove nothing.
    left->SetFeatureValue(engine::CommonUsages::trigger, 0.0f);
    Frames(1);
    toggle.SetEnabled(false);
    left->SetFeatureValue(engine::CommonUsages::trigger, 1.0f);
    Frames(2);
    EXPECT_FALSE(menu.activeSelf()) << "switched off: presses pass by";
}

// Unlike an action, a controller binding is read as a level: active becomes false in the first
// frame and true again in the second while the button is held.
TEST_F(InputDrivenTest, ToggleFollowsAControllerBindingEveryFrameItHolds) {
    InputBridge* bridge = nullptr;
    world.Build([&] {
        bridge = &world.CreateGameObject("Bridge").AddComponent<InputBridge>();
        // With this source the bridge samples nothing, so YButton stays true from frame to frame
        // until the test changes it.
        bridge->InputSource = XRInputSource::None;  // the test sets the buttons
    });
    auto& menu = world.CreateGameObject("Menu");
    auto& toggle = world.CreateGameObject("Toggle").AddComponent<ToggleActiveOnInputAction>();
    toggle.ToggleObject = &menu;
    toggle.controllerBinding = ControllerBinding::YButton;
    bridge->YButton = true;
    Frames(1);
    EXPECT_FALSE(menu.activeSelf());
    Frames(1);
    EXPECT_TRUE(menu.activeSelf()) << "a held binding flips every frame";
    // The button is still held, so the toggle does try to act and has to notice the missing
    // object.
    toggle.ToggleObject = nullptr;
    Frames(1);  // nothing to flip: skipped
}

// A Value action passes on the trigger's 0.7 unchanged, and the component writes it to the
// animator parameter of the same entry.
TEST_F(InputDrivenTest, AnimateOnInputCopiesActionValuesToTheAnimator) {
    auto value = world.Service<engine::InputSystem>().CreateAction("flex", engine::InputActionType::Value,
                                                                   "<XRController>{LeftHand}/{trigger}");
    value->Enable();
    auto& hand = world.CreateGameObject("Hand");
    auto& animator = hand.AddComponent<engine::Animator>();
    auto& animate = hand.AddComponent<AnimateOnInput>();
    // The second entry has no action; its parameter must stay at 0, and the entry must not disturb
    // the first.
    animate.animationInputs = {{"Flex", value}, {"Unbound", nullptr}};
    animate.animator = &animator;
    left->SetFeatureValue(engine::CommonUsages::trigger, 0.7f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Flex"), 0.7f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Unbound"), 0.0f);
}

}  // namespace
}  // namespace Torvik
