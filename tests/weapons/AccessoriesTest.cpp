/*
 * Drives the ammo dispenser, the two ammo readouts, the weapon scope and the flashlight inside
 * small simulated scenes. A scene builds the hands, templates and cameras in a Build callback and
 * then runs one Step, so a test begins with components that have already been through a step. A
 * test then acts on the scene by holding, dropping or calling a component directly, steps again
 * where the effect is due on a step, and reads back texts, enabled flags, stock counts or the log.
 * Checks placed right after a call, with no Step between, pin down that the effect is immediate.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/RingHelper.h"
#include "support/CaseNames.h"
#include "weapons/AmmoDispenser.h"
#include "weapons/AmmoDisplay.h"
#include "weapons/Flashlight.h"
#include "weapons/HeldAmmoDisplay.h"
#include "weapons/WeaponScope.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A magazine-like template: a box with a body and a grabbable whose grab point sits 0.05 m up.
engine::GameObject& MakeAmmoTemplate(engine::World& world, const std::string& name, bool grabbable = true) {
    // Without a grabbable the template still gets its collider and body, so the broken clip used
    // further down differs from a good one in that single respect.
    return MakeTemplate(world, name, [&](engine::GameObject& go) {
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f));
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        if (!grabbable) return;
        auto& g = go.AddComponent<Grabbable>();
        g.GrabPhysics = GrabPhysics::Kinematic;
        // The grab point is a child, so its offset is in the template's own space and moves with
        // it.
        engine::GameObject& point = world.CreateGameObject("GrabPoint", &go.transform());
        point.transform().SetLocalPosition(Vector3(0, 0.05f, 0));
        g.GrabPoints = {&point.transform()};
    });
}

// Both hands and a third hand that reaches for the dispenser; the guns are boxes with a grabbable
// named for their kind.
struct DispenserScene {
    // Declared first because the hands below are made from it in their initialisers, and members
    // are initialised in declaration order.
    GrabScene scene;
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(-1, 1, 0), 0.05f);
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(1, 1, 0), 0.05f);
    // Shares the Left controller side with the first hand, so a grip set for Left is meant for
    // both. The dispenser is not given this hand as one of its two; it learns of it through the
    // GrabAmmo argument.
    Grabber& reaching = scene.MakeHand(ControllerHand::Left, Vector3(0, 1, 2), 0.05f);
    engine::GameObject* shown = nullptr;
    AmmoDispenser* dispenser = nullptr;

    DispenserScene() {
        engine::GameObject& clip = MakeAmmoTemplate(scene.world, "PistolClip");
        engine::GameObject& shell = MakeAmmoTemplate(scene.world, "ShotgunShell");
        engine::GameObject& rifleClip = MakeAmmoTemplate(scene.world, "RifleClip");
        scene.world.Build([&] {
            engine::GameObject& go = scene.world.CreateGameObject("Dispenser");
            shown = &scene.world.CreateGameObject("Shelf", &go.transform());
            dispenser = &go.AddComponent<AmmoDispenser>();
            dispenser->LeftGrabber = &left;
            dispenser->RightGrabber = &right;
            dispenser->AmmoDispenserObject = shown;
            dispenser->PistolClip = &clip;
            dispenser->ShotgunShell = &shell;
            dispenser->RifleClip = &rifleClip;
        });
        // Runs the dispenser once while both hands are empty, which is the state the hand-out test
        // relies on when it first finds the shelf hidden.
        scene.Step();
    }

    // Puts a box with the gun's name into the hand. The box appears at the hand's own position and
    // a Step passes before Hold, so the hand has had a step with the box in reach; the second Step
    // lets the dispenser see the gun. An empty name leaves the hand empty, which is how a table
    // row says that it holds no gun.
    void Give(Grabber& hand, const std::string& gun) {
        if (gun.empty()) return;
        Grabbable& g = scene.MakeBox(gun, hand.transform().position());
        scene.Step();
        scene.Hold(hand, g);
        scene.Step();
    }
    // Gives an empty string for an empty hand, which matches the empty handedOut of the rows that
    // expect nothing.
    std::string InReachingHand() const {
        Grabbable* held = reaching.HeldGrabbable.get();
        return held ? held->gameObject().name() : "";
    }
};

// One row holds the guns in the two hands, the shell stock to start from and the expected result.
// The rifle and pistol stocks are not set by the test, so their expected values count from the
// dispenser's own starting 5.
struct DispenseCase {
    std::string name;
    std::string leftGun;
    std::string rightGun;
    int shells;
    bool rifleTemplate;
    std::string handedOut;
    int shellsAfter, riflesAfter, pistolsAfter;
    // GoogleTest finds this overload by argument type and prints the row's name on a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const DispenseCase& c, std::ostream* os) { *os << c.name; }
};

class AmmoDispenserOrder : public ::testing::TestWithParam<DispenseCase> {};

TEST_P(AmmoDispenserOrder, HandsOutForShotgunsThenRiflesThenPistolsFromStock) {
    const DispenseCase& c = GetParam();
    DispenserScene s;
    s.dispenser->CurrentShotgunShells = c.shells;
    // Cleared after the scene has already stepped, so the dispenser has to look at the template
    // when it hands out, not just at its start.
    if (!c.rifleTemplate) s.dispenser->RifleClip = nullptr;
    s.Give(s.left, c.leftGun);
    s.Give(s.right, c.rightGun);
    // The hand and the counts are read straight after this call, without a Step, so both the
    // hand-over and the stock change must happen inside it.
    s.dispenser->GrabAmmo(&s.reaching);
    EXPECT_EQ(s.InReachingHand(), c.handedOut);
    EXPECT_EQ(s.dispenser->CurrentShotgunShells, c.shellsAfter);
    EXPECT_EQ(s.dispenser->CurrentRifleClips, c.riflesAfter);
    EXPECT_EQ(s.dispenser->CurrentPistolClips, c.pistolsAfter);
}

// In the first row both guns have stock, and the shotgun wins although it is in the right hand:
// shells go from 30 to 29 and the others stay at 5. With 0 shells nothing is handed out and the
// count stays at 0 instead of going negative. In the fourth row the rifle comes first but has no
// template, so its stock stays at 5 and the pistol's drops from 5 to 4.
INSTANTIATE_TEST_SUITE_P(Guns, AmmoDispenserOrder,
                         ::testing::Values(DispenseCase{"pistol left shotgun right gives a shell", "Pistol",
                                                        "Shotgun", 30, true, "ShotgunShell(Clone)", 29, 5, 5},
                                           DispenseCase{"a shotgun without shells gives nothing", "",
                                                        "Shotgun", 0, true, "", 0, 5, 5},
                                           DispenseCase{"rifle before pistol", "Pistol", "Rifle", 30, true,
                                                        "RifleClip(Clone)", 30, 4, 5},
                                           DispenseCase{"a kind without a template is passed over", "Pistol",
                                                        "Rifle", 30, false, "PistolClip(Clone)", 30, 5, 4},
                                           DispenseCase{"no gun in hand", "", "", 30, true, "", 30, 5, 5}),
                         testsupport::CaseName());

TEST(AmmoDispenserHandOut, TheCopyGoesIntoTheHandWithoutARingAndTheShelfShowsWithAGun) {
    DispenserScene s;
    EXPECT_FALSE(s.shown->activeSelf());
    engine::GameObject& clip = *s.dispenser->PistolClip;
    // One ring component goes on the template itself and one on a child, so the copy has to be
    // cleared in both places.
    s.scene.world.Build([&] {
        clip.AddComponent<GrabbableRingHelper>();
        engine::GameObject& ring = s.scene.world.CreateGameObject("Ring Helper", &clip.transform());
        ring.AddComponent<RingHelper>();
    });
    s.Give(s.right, "Pistol");
    EXPECT_TRUE(s.shown->activeSelf());
    // Unlike in the table test, a Step follows the hand-over here, and an open grip could let the
    // copy go before it is examined.
    s.scene.SetGrip(ControllerHand::Left, 1.0f);  // the reaching hand's grip stays closed
    s.scene.SetGrip(ControllerHand::Left, 1.0f);
    s.dispenser->GrabAmmo(&s.reaching);
    s.scene.Step();
    Grabbable* copy = s.reaching.HeldGrabbable.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<GrabbableRingHelper>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<RingHelper>(true), nullptr);
    // The copy must be a root object, attached neither to the dispenser nor to the hand that holds
    // it.
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // An assertion, because the next line dereferences the held gun.
    ASSERT_TRUE(s.right.HeldGrabbable);
    s.right.HeldGrabbable->DropItem(&s.right, false, false);
    s.scene.Step();
    EXPECT_FALSE(s.shown->activeSelf());
}

TEST(AmmoDispenserHandOut, ATemplateWithoutAGrabbableIsOneErrorAndItsStockComesBack) {
    DispenserScene s;
    // Swapped in before the pistol is held, so the dispenser does choose the pistol kind and fails
    // only at the hand-over.
    s.dispenser->PistolClip = &MakeAmmoTemplate(s.scene.world, "BrokenClip", false);
    s.Give(s.right, "Pistol");
    s.dispenser->GrabAmmo(&s.reaching);
    // Gives the rejected copy a Step to disappear before the objects are counted.
    s.scene.Step();
    EXPECT_EQ(s.scene.world.log().Count("has no Grabbable to hand over"), 1);
    // The stock is back at its starting 5, so a failed hand-over costs no ammo.
    EXPECT_EQ(s.dispenser->CurrentPistolClips, 5);
    EXPECT_EQ(CountObjectsNamed(s.scene.world, "BrokenClip(Clone)"), 0);
}

// The name is matched with or without the clone suffix, so a copy that was handed out can be
// returned as it is. Each known name adds one, 30 to 31 and 5 to 6 twice, and the unknown name
// changes none of the three counts.
TEST(AmmoDispenserHandOut, AddAmmoReturnsOneToTheStockItsNameSays) {
    DispenserScene s;
    s.dispenser->AddAmmo("ShotgunShell(Clone)");
    s.dispenser->AddAmmo("RifleClip");
    s.dispenser->AddAmmo("PistolClip");
    s.dispenser->AddAmmo("Battery");
    EXPECT_EQ(s.dispenser->CurrentShotgunShells, 31);
    EXPECT_EQ(s.dispenser->CurrentRifleClips, 6);
    EXPECT_EQ(s.dispenser->CurrentPistolClips, 6);
}

// ---------------------------------------------------------------- displays

TEST(HeldAmmoDisplayTest, ShowsTheGunInHandRightFirstAndRewritesOnlyOnChange) {
    GrabScene scene;
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(-1, 1, 0), 0.05f);
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(1, 1, 0), 0.05f);
    // Small and Big hold the same 10 rounds and differ in their maximum, 10 against 30, so the
    // second number tells which gun is being shown.
    RaycastWeapon& small =
        MakeGun(scene.world, "Small", Vector3(-1, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 10.0f;
            w.MaxInternalAmmo = 10.0f;
        });
    RaycastWeapon& big =
        MakeGun(scene.world, "Big", Vector3(1, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 10.0f;
            w.MaxInternalAmmo = 30.0f;
        });
    // Placed away from both hands and left with its default reload method; the readout for it is
    // expected to be 999 on both sides.
    RaycastWeapon& endless = MakeGun(scene.world, "Endless", Vector3(3, 1, 0));
    engine::Text* text = nullptr;
    scene.world.Build([&] {
        engine::GameObject& wrist = scene.world.CreateGameObject("Wrist");
        text = &wrist.AddComponent<engine::Text>();
        auto& display = wrist.AddComponent<HeldAmmoDisplay>();
        display.LeftGrabber = &left;
        display.RightGrabber = &right;
        display.AmmoDisplayText = text;
    });
    scene.Step();
    EXPECT_EQ(text->text, "-- / --");
    scene.Hold(left, *small.GetComponent<Grabbable>());
    scene.Step();
    EXPECT_EQ(text->text, "10 / 10");
    // A foreign text works as a probe: a display that wrote on each step would replace it, while
    // one that compares the counts first leaves it alone.
    text->text = "scribbled";
    scene.Step();
    EXPECT_EQ(text->text, "scribbled") << "unchanged counts are not written again";
    // The left hand still holds Small, so both hands are full and the order of preference decides.
    scene.Hold(right, *big.GetComponent<Grabbable>());
    scene.Step();
    EXPECT_EQ(text->text, "10 / 30") << "the right hand comes first";
    big.GetComponent<Grabbable>()->DropItem(&right, false, false);
    // The hand moves to where Endless stands, and the Step after it gives the hand a chance to
    // notice the gun before Hold.
    right.transform().SetPosition(Vector3(3, 1, 0));
    scene.Step();
    scene.Hold(right, *endless.GetComponent<Grabbable>());
    scene.Step();
    EXPECT_EQ(text->text, "999 / 999");
}

TEST(AmmoDisplayTest, ShowsTheChamberAndTheRoundsAndSaysOnceWhatIsMissing) {
    GrabScene scene;
    RaycastWeapon& gun =
        MakeGun(scene.world, "Pistol", Vector3(0, 1, 0), [](engine::GameObject&, RaycastWeapon& w) {
            w.ReloadMethod = ReloadType::InternalAmmo;
            w.InternalAmmo = 7.0f;
            w.MustChamberRounds = true;
        });
    engine::Text* label = nullptr;
    AmmoDisplay* display = nullptr;
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("Counter");
        label = &go.AddComponent<engine::Text>();
        display = &go.AddComponent<AmmoDisplay>();
        display->Weapon = &gun;
        display->AmmoLabel = label;
    });
    scene.Step();
    EXPECT_EQ(label->text, "0 / 7");
    // Charging fills the chamber, the first number, while the 7 rounds in the second stay as they
    // were.
    gun.OnWeaponCharged(true);
    scene.Step();
    EXPECT_EQ(label->text, "1 / 7");
    display->AmmoLabel = nullptr;
    // Three steps without a label must leave one log entry, so the report may not be repeated on
    // each update.
    scene.Step(3);
    EXPECT_EQ(scene.world.log().Count("AmmoDisplay on \"Counter\" has no AmmoLabel"), 1);
}

// ---------------------------------------------------------------- scope and torch

struct ScopeScene {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.05f);
    engine::Camera* head = nullptr;
    engine::Camera* scopeView = nullptr;
    WeaponScope* scope = nullptr;
    Grabbable* rifle = nullptr;

    // Without a camera the lens still gets one, but the scope is not told about it, so the empty
    // field is the sole difference between the two scenes.
    explicit ScopeScene(bool withCamera = true) {
        scene.world.Build([&] {
            engine::GameObject& camera = scene.world.CreateGameObject("Head");
            // The scope is given no reference to this camera; the tag is what marks it as the head
            // view.
            camera.SetTag("MainCamera");
            camera.transform().SetPosition(Vector3(0, 1.6f, 0));
            head = &camera.AddComponent<engine::Camera>();
        });
        rifle = &scene.MakeBox("Rifle", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable&) {
            engine::GameObject& lens = scene.world.CreateGameObject("Lens", &go.transform());
            scopeView = &lens.AddComponent<engine::Camera>();
            scope = &go.AddComponent<WeaponScope>();
            if (withCamera) scope->scopeCamera = scopeView;
        });
        scene.Step();
    }
};

TEST(WeaponScopeTest, TheScopeViewIsOnWhileHeldOrStowedAndTheHeadViewOffBeyondItsReach) {
    ScopeScene s;
    EXPECT_FALSE(s.scopeView->enabled());
    s.scene.Hold(s.hand, *s.rifle);
    s.scene.Step();
    EXPECT_TRUE(s.scopeView->enabled());
    EXPECT_TRUE(s.head->enabled());
    s.rifle->DropItem(&s.hand, false, false);
    s.scene.Step();
    EXPECT_FALSE(s.scopeView->enabled());
    // Stowing and unstowing are direct calls whose effect is checked at once, whereas holding and
    // dropping show after a Step.
    s.scope->OnSnapZoneEnter();
    EXPECT_TRUE(s.scopeView->enabled());
    // The head camera is at (0, 1.6, 0), so the rifle is now about 12.01 m away and the head view
    // goes off. At z = 5 it is about 5.04 m away and the view returns, so the reach lies between
    // the two. The rifle is still stowed throughout, which keeps the scope in use.
    s.rifle->transform().SetPosition(Vector3(0, 1, 12));
    s.scene.Step();
    EXPECT_FALSE(s.head->enabled());
    s.rifle->transform().SetPosition(Vector3(0, 1, 5));
    s.scene.Step();
    EXPECT_TRUE(s.head->enabled());
    s.scope->OnSnapZoneExit();
    EXPECT_FALSE(s.scopeView->enabled());
}

TEST(WeaponScopeTest, AScopeWithoutItsCameraSaysSoOnce) {
    ScopeScene s(false);
    s.scene.Hold(s.hand, *s.rifle);
    s.scene.Step();
    // Picking up and dropping are two changes that both concern the scope's view, yet they must
    // produce one message between them.
    s.rifle->DropItem(&s.hand, false, false);
    s.scene.Step();
    EXPECT_EQ(s.scene.world.log().Count("WeaponScope on \"Rifle\" has no scopeCamera"), 1);
    EXPECT_TRUE(s.head->enabled());
}

TEST(FlashlightTest, LightsAboveAFifthOfThePullAndTheSwitchFollowsIt) {
    GrabScene scene;
    engine::Light* light = nullptr;
    engine::Transform* button = nullptr;
    Flashlight* torch = nullptr;
    scene.MakeBox("Torch", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable&) {
        light = &scene.world.CreateGameObject("Beam", &go.transform()).AddComponent<engine::Light>();
        button = &scene.world.CreateGameObject("Switch", &go.transform()).transform();
        // The three coordinates differ, so a change on the wrong axis shows. This is the resting
        // position that OnTriggerUp has to restore.
        button->SetLocalPosition(Vector3(0.02f, 0.01f, 0.03f));
        torch = &go.AddComponent<Flashlight>();
        torch->SpotLight = light;
        torch->LightSwitch = button;
    });
    scene.Step();
    // The threshold is exclusive: a pull of exactly 0.2 leaves the light off and 0.21 turns it on.
    // The switch moves even below the threshold, to x = 0.02 * 0.2 = 0.004, with y and z
    // unchanged.
    torch->OnTrigger(0.2f);
    EXPECT_FALSE(light->enabled());
    ExpectNear(button->localPosition(), Vector3(0.004f, 0.01f, 0.03f), 1e-6f);
    torch->OnTrigger(0.21f);
    EXPECT_TRUE(light->enabled());
    torch->OnTriggerUp();
    EXPECT_FALSE(light->enabled());
    ExpectNear(button->localPosition(), Vector3(0.02f, 0.01f, 0.03f), 1e-6f);
}

}  // namespace
}  // namespace Torvik
