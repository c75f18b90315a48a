/*
 * Runs the demonstration script and the demonstration cube in small simulated worlds and checks
 * what they leave behind. DemoWorld puts the script into a grab scene; helpers create launchers,
 * texts and templates first, because Make hands their addresses to the script before its first
 * frame. A test then calls the script directly, steps the scene so that physics and destruction
 * take effect, and inspects counts, transforms, texts or the log. AmmoWorld adds a hand and an
 * ammunition template on top of this, while CubeWorld needs no hands and uses a bare engine world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "grab/GrabTestScene.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/RingHelper.h"
#include "input/DemoCube.h"
#include "input/DemoScript.h"
#include "support/CaseNames.h"
#include "weapons/ProjectileLauncher.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

constexpr const char* kFirstGreeting = "Output text here by using VRUtils.Log(\"Message Here\");";
constexpr const char* kSecondGreeting = "Click the Menu button to toggle this menu.";

// The demonstration script in a grab world, with whatever the test gives it before it starts.
struct DemoWorld {
    GrabScene scene;
    // Refers into scene, so it must stay declared after it: members are initialised in declaration
    // order.
    engine::World& world = scene.world;
    DemoScript* script = nullptr;

    // The configure callback runs inside the Build block, directly after the component is added,
    // so references and limits are set before the script's first frame. The Step afterwards gives
    // the script that frame, so tests see it already started.
    void Make(const std::function<void(DemoScript&)>& configure = {}) {
        world.Build([&] {
            script = &world.CreateGameObject("DemoScript").AddComponent<DemoScript>();
            if (configure) configure(*script);
        });
        scene.Step();
    }

    // With withTemplate false the launcher is complete except for ProjectileObject, which stays
    // null; that is the case of a launcher with nothing to fire. The reference returned points
    // into the world and lasts only as long as the DemoWorld.
    ProjectileLauncher& MakeLauncher(bool withTemplate = true) {
        engine::GameObject* shot = nullptr;
        if (withTemplate)
            shot = &MakeTemplate(world, "Shot", [](engine::GameObject& go) {
                go.AddComponent<engine::SphereCollider>().SetRadius(0.02f);
                // Without gravity a shot moves only by the launch, so falling plays no part in the
                // counts.
                go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            });
        ProjectileLauncher* launcher = nullptr;
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Launcher");
            engine::GameObject& muzzle = world.CreateGameObject("Muzzle", &go.transform());
            muzzle.transform().SetPosition(Vector3(0, 2, 0));
            launcher = &go.AddComponent<ProjectileLauncher>();
            launcher->MuzzleTransform = &muzzle.transform();
            launcher->ProjectileObject = shot;
            // The text cases build on this starting force: a share of 0.578 must give 0.578 * 10 =
            // 5.78.
            launcher->ProjectileForce = 10.0f;
        });
        return *launcher;
    }

    engine::Text& MakeText(const std::string& name) {
        engine::Text* made = nullptr;
        world.Build([&] { made = &world.CreateGameObject(name).AddComponent<engine::Text>(); });
        return *made;
    }

    // Copies carry the template's name plus "(Clone)", so asking for "Shot(Clone)" leaves the
    // template itself out of the count.
    int Alive(const std::string& name) { return CountObjectsNamed(world, name); }
};

TEST(DemoScriptTest, StartsWithTwoGreetingLinesInOrder) {
    DemoWorld demo;
    demo.Make();
    const auto& entries = demo.world.log().Entries();
    std::vector<std::string> lines;
    // Other log entries are passed over, so the script may log more; a greeting that is missing,
    // repeated or out of order still fails the comparison.
    for (const auto& entry : entries)
        if (entry.message == kFirstGreeting || entry.message == kSecondGreeting)
            lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{kFirstGreeting, kSecondGreeting}));
}

TEST(DemoScriptTest, TheFourNamedCubesKeepTurningAtTheirOwnRatesAndAMissingOneIsSkipped) {
    DemoWorld demo;
    std::vector<engine::Rigidbody*> bodies;
    demo.world.Build([&] {
        for (int i = 1; i <= 3; ++i) {  // cube 4 is missing
            engine::GameObject& cube = demo.world.CreateGameObject("GravityCube " + std::to_string(i));
            // The cubes stand at x = 2, 4 and 6, apart from each other, so that contacts do not
            // disturb their spin.
            cube.transform().SetPosition(Vector3(2.0f * static_cast<float>(i), 5, 0));
            cube.AddComponent<engine::BoxCollider>();
            auto& body = cube.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            bodies.push_back(&body);
        }
    });
    demo.Make();
    // Overwrites the first cube's spin after the script has started. One step later it must be
    // back at 0.2 about x, which shows that the rate is set again while running and not just once
    // at the start.
    bodies[0]->SetAngularVelocity(Vector3(0, 9, 0));  // knocked
    demo.scene.Step();
    ExpectNear(bodies[0]->angularVelocity(), Vector3(0.2f, 0, 0));
    ExpectNear(bodies[1]->angularVelocity(), Vector3(0, 0.2f, 0));
    ExpectNear(bodies[2]->angularVelocity(), Vector3(0, 0, 0.2f));
}

// The expected count is the smaller of shots and limit + 1, with a negative limit counting as
// zero. Limit 5 with 7 shots gives min(7, 6) = 6, and limit -2 with 3 shots gives min(3, 1) = 1.
struct ShotCase {
    std::string name;
    int maxLaunched;
    int shots;
    int alive;
};

class DemoScriptShotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(DemoScriptShotTest, KeepsAtMostOneMoreShotThanTheLimitAndDestroysTheOldest) {
    const ShotCase& c = GetParam();
    DemoWorld demo;
    ProjectileLauncher& launcher = demo.MakeLauncher();
    demo.Make([&](DemoScript& s) {
        s.DemoLauncher = &launcher;
        s.MaxLaunchedObjects = c.maxLaunched;
    });
    for (int i = 0; i < c.shots; ++i) {
        demo.script->ShootLauncher();
        // Stepping after each shot lets a requested destruction finish, so the objects in the
        // world and the script's own count can be compared at the end.
        demo.scene.Step();
    }
    EXPECT_EQ(demo.Alive("Shot(Clone)"), c.alive);
    EXPECT_EQ(demo.script->launchedCount(), c.alive);
}

// Covers a limit that is passed, one that is not reached, and the two edges where just the newest
// shot may remain. Google Test accepts only letters, digits and underscores in case names, so the
// readable names go through TestName.
INSTANTIATE_TEST_SUITE_P(Limits, DemoScriptShotTest,
                         ::testing::Values(ShotCase{"seven shots of five", 5, 7, 6},
                                           ShotCase{"three shots of five", 5, 3, 3},
                                           ShotCase{"limit zero", 0, 3, 1},
                                           ShotCase{"limit negative", -2, 3, 1}),
                         [](const auto& info) { return testsupport::TestName(info.param.name); });

// Leaves MaxLaunchedObjects at its default, so this also pins that default: losing the first of
// seven shots while six remain corresponds to a limit of five.
TEST(DemoScriptTest, TheSeventhShotDestroysTheFirst) {
    DemoWorld demo;
    ProjectileLauncher& launcher = demo.MakeLauncher();
    demo.Make([&](DemoScript& s) { s.DemoLauncher = &launcher; });
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. That
    // lets the loop keep hold of every shot and ask at the end which ones survived.
    std::vector<engine::Ref<engine::GameObject>> shots;
    for (int i = 0; i < 7; ++i) {
        const int before = demo.script->launchedCount();
        demo.script->ShootLauncher();
        demo.scene.Step();
        ASSERT_LE(demo.script->launchedCount(), before + 1);
        engine::GameObject* newest = nullptr;
        // The script does not hand out the shot it fired, so the newest is found by elimination: a
        // copy that is not about to be destroyed and is not yet in shots. After the loop, shots[i]
        // stands for shot i + 1.
        demo.world.ForEachObject([&](engine::GameObject& go) {
            if (go.name() == "Shot(Clone)" && !go.destroyRequested() &&
                std::none_of(shots.begin(), shots.end(), [&](const auto& s) { return s.get() == &go; }))
                newest = &go;
        });
        shots.emplace_back(newest);
    }
    EXPECT_FALSE(shots[0]) << "the first shot";
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE(shots[static_cast<size_t>(i)]) << "shot " << i + 1;
}

// Two separate gaps are tried: no launcher at all, and a launcher without a projectile. The inner
// block ends the first world before the second is created.
TEST(DemoScriptTest, WithoutALauncherOrWithoutAShotNothingIsFiredOrRemembered) {
    {
        DemoWorld demo;
        demo.Make();
        demo.script->ShootLauncher();
        EXPECT_EQ(demo.script->launchedCount(), 0);
    }
    DemoWorld empty;
    ProjectileLauncher& launcher = empty.MakeLauncher(false);
    empty.Make([&](DemoScript& s) { s.DemoLauncher = &launcher; });
    // Repeated calls would show up as a growing count if the script remembered empty results.
    for (int i = 0; i < 3; ++i)
        empty.script->ShootLauncher();
    EXPECT_EQ(empty.script->launchedCount(), 0);
}

// A right hand at (0, 1, 0), and an ammunition template with a grab ring and a ring object.
struct AmmoWorld : DemoWorld {
    // Initialised after the DemoWorld base, whose scene it needs, and before the constructor body
    // runs. The ammunition test expects the held piece at this same position.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    engine::GameObject* ammo = nullptr;

    // Passing false leaves the Grabbable off the template, which gives ammunition that can be
    // copied but not held.
    explicit AmmoWorld(bool grabbable = true) {
        ammo = &MakeTemplate(world, "Ammo", [&](engine::GameObject& go) {
            go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
            go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            if (grabbable) go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::Kinematic;
            go.AddComponent<GrabbableRingHelper>();
            // The ring sits on a child object, so removing the helper from the piece itself is not
            // enough; the test also searches the children for a RingHelper.
            world.CreateGameObject("Ring", &go.transform()).AddComponent<RingHelper>();
        });
        // Must follow the template's creation, since the callback reads ammo as soon as Make runs
        // it.
        Make([&](DemoScript& s) { s.AmmoObject = ammo; });
    }
    void Ask() {
        // The grip is closed before the request, so the frame that follows sees a closed hand and
        // the piece stays in it.
        scene.SetGrip(ControllerHand::Right, 1.0f);
        script->GrabAmmo(&hand);
        scene.Step();
    }
    // Lets go of the piece in hand; it lies loose where it was.
    void Drop() {
        scene.Open(ControllerHand::Right);
        scene.Step();
    }
};

TEST(DemoScriptTest, AmmunitionGoesIntoTheHandWithoutItsRing) {
    AmmoWorld demo;
    demo.Ask();
    Grabbable* held = demo.hand.HeldGrabbable.get();
    // A fatal check, because the lines below dereference held.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->gameObject().name(), "Ammo(Clone)");
    EXPECT_TRUE(held->BeingHeld);
    EXPECT_EQ(held->GetComponent<GrabbableRingHelper>(), nullptr);
    EXPECT_EQ(held->GetComponentInChildren<RingHelper>(), nullptr);
    EXPECT_EQ(held->transform().parent(), nullptr) << "held objects are not parented";
    ExpectNear(held->transform().position(), Vector3(0, 1, 0), 0.02f);
    EXPECT_EQ(demo.script->ammoCount(), 1);
}

TEST(DemoScriptTest, TheSixthPieceDestroysTheOldestLyingLoose) {
    AmmoWorld demo;
    for (int i = 0; i < 5; ++i) {
        demo.Ask();
        demo.Drop();
    }
    ASSERT_EQ(demo.Alive("Ammo(Clone)"), 5);
    // The sixth request adds one piece and destroys one, so five are still alive: 5 + 1 - 1.
    demo.Ask();
    EXPECT_EQ(demo.Alive("Ammo(Clone)"), 5) << "the oldest lying loose went";
    demo.Drop();
    demo.Ask();
    // The script's list may hold a destroyed piece until the next request clears it. The seventh
    // request therefore goes from six entries to five and then adds its own, ending at six.
    EXPECT_EQ(demo.script->ammoCount(), 6) << "forgotten at the next call, then one more";
}

TEST(DemoScriptTest, TheOldestPieceInAHolderIsNotDestroyed) {
    AmmoWorld holstered;
    engine::GameObject* holster = nullptr;
    holstered.world.Build([&] { holster = &holstered.world.CreateGameObject("Holster"); });
    for (int i = 0; i < 5; ++i) {
        holstered.Ask();
        holstered.Drop();
        // Done in the first round, while a single copy exists, so the search by name can find no
        // piece but the oldest.
        if (i == 0) {
            Grabbable* first = nullptr;
            holstered.world.ForEachObject([&](engine::GameObject& go) {
                if (go.name() == "Ammo(Clone)") first = go.GetComponent<Grabbable>();
            });
            // Having a parent is what sets this piece apart from those lying loose.
            first->transform().SetParent(&holster->transform());
        }
    }
    // Six pieces made and six alive also means that no younger loose piece is destroyed in place
    // of the holstered one.
    holstered.Ask();
    EXPECT_EQ(holstered.Alive("Ammo(Clone)"), 6) << "the holstered oldest stays";
}

TEST(DemoScriptTest, AmmunitionNeedsAGrabberATemplateAndAGrabbable) {
    {
        AmmoWorld demo;
        demo.script->GrabAmmo(nullptr);
        demo.scene.Step();
        EXPECT_EQ(demo.Alive("Ammo(Clone)"), 0);
    }
    {
        DemoWorld noTemplate;
        Grabber& hand = noTemplate.scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
        noTemplate.Make();
        noTemplate.script->GrabAmmo(&hand);
        EXPECT_EQ(noTemplate.script->ammoCount(), 0);
        EXPECT_FALSE(hand.HeldGrabbable);
    }
    // Here the template is present but lacks a Grabbable. The copy stays in the world, yet it is
    // neither put into the hand nor counted, so the limit on ammunition does not cover it.
    AmmoWorld plain(false);
    plain.Ask();
    EXPECT_EQ(plain.Alive("Ammo(Clone)"), 1) << "the copy is made";
    EXPECT_EQ(plain.script->ammoCount(), 0);
    EXPECT_FALSE(plain.hand.HeldGrabbable);
}

// Each of the four items stands for one situation: 0 stays loose under the holder, 1 moves to
// another parent, 2 is held and 3 is destroyed. Only item 0 may return to its starting place.
TEST(DemoScriptTest, ResetPutsBackOnlyTheLooseItemsStillUnderTheHolder) {
    DemoWorld demo;
    Grabber& hand = demo.scene.MakeHand(ControllerHand::Right, Vector3(5, 1, 0));
    engine::Transform* holder = nullptr;
    std::vector<Grabbable*> items;
    demo.world.Build([&] { holder = &demo.world.CreateGameObject("ItemsHolder").transform(); });
    for (int i = 0; i < 4; ++i) {
        const Vector3 at(static_cast<float>(i), 1, 0);
        items.push_back(&demo.scene.MakeBox(
            "Item " + std::to_string(i), at,
            [&](engine::GameObject& go, Grabbable&) { go.transform().SetParent(holder); }));
    }
    // The script starts after the items are in place under the holder, so their positions at this
    // moment are the ones a reset returns to.
    demo.Make([&](DemoScript& s) { s.ItemsHolder = holder; });
    engine::Transform* elsewhere = nullptr;
    demo.world.Build([&] { elsewhere = &demo.world.CreateGameObject("Holster").transform(); });
    for (Grabbable* item : items) {
        // Every item is moved 3 along z from a start at z = 0, so the later checks for z above 2
        // tell a moved item from one that was put back.
        item->transform().SetPosition(item->transform().position() + Vector3(0, 0, 3));
        demo.scene.BodyOf(*item).SetVelocity(Vector3(1, 0, 0));
    }
    items[1]->transform().SetParent(elsewhere);
    demo.scene.Hold(hand, *items[2]);
    // The script met this item at its start, so the reset has to cope with an entry whose object
    // is gone. items[3] must not be used after this.
    demo.world.Destroy(&items[3]->gameObject());
    demo.scene.Step();

    demo.script->ResetGrabbables();
    ExpectNear(items[0]->transform().position(), Vector3(0, 1, 0));
    // A reset also stops the body; with its old velocity of 1 along x the item would drift away
    // from its place again.
    ExpectNear(demo.scene.BodyOf(*items[0]).velocity(), Vector3(0.0f));
    EXPECT_GT(items[1]->transform().position().z, 2.0f) << "moved to another parent";
    EXPECT_GT(items[2]->transform().position().z, 2.0f) << "held";

    // Once the holder is gone, an item taken out to the top of the scene is not under it.
    items[1]->transform().SetParent(nullptr);
    // Item 1 now has no parent and the holder no longer exists. A bare comparison of the two would
    // match null with null and wrongly move the item, so the reset has to notice the lost holder
    // first.
    demo.world.Destroy(&holder->gameObject());
    demo.scene.Step();
    demo.script->ResetGrabbables();
    EXPECT_GT(items[1]->transform().position().z, 2.0f) << "without a holder";
}

struct TextCase {
    std::string name;
    float x, y, percent;
    std::string joystick, slider;
    float forceShare;  // of the initial force
};

class DemoScriptTextTest : public ::testing::TestWithParam<TextCase> {};

// The shown text and the launcher's force come from the same percentage but are checked apart:
// 57.8 is shown as 57%, while the force uses the full 0.578.
TEST_P(DemoScriptTextTest, ShowsWholeNumbersAndSetsTheLauncherForce) {
    const TextCase& c = GetParam();
    DemoWorld demo;
    ProjectileLauncher& launcher = demo.MakeLauncher();
    engine::Text& joystick = demo.MakeText("JoystickText");
    engine::Text& power = demo.MakeText("PowerText");
    demo.Make([&](DemoScript& s) {
        s.DemoLauncher = &launcher;
        s.JoystickText = &joystick;
        s.LabelToUpdate = &power;
    });
    demo.script->UpdateJoystickText(c.x, c.y);
    demo.script->UpdateSliderText(c.percent);
    EXPECT_EQ(joystick.text, c.joystick);
    EXPECT_EQ(power.text, c.slider);
    // A share that is not a number marks a case without an expected force, so only the texts are
    // compared there.
    if (std::isfinite(c.forceShare)) {
        EXPECT_NEAR(launcher.ProjectileForce, c.forceShare * 10.0f, 1e-2f);
    }
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Fractions are cut toward zero, not rounded down: -1.5 shows -1 and -57.8 shows -57. Values that
// are not finite or do not fit an int show 0. The force has no such fallback: 1e10 percent still
// gives 1e8 times the starting 10.
INSTANTIATE_TEST_SUITE_P(
    Values, DemoScriptTextTest,
    ::testing::Values(TextCase{"fractions dropped", 0.9f, -0.9f, 57.8f, "X : 0\nY: 0", "Power : 57%", 0.578f},
                      TextCase{"whole values", 42.0f, -17.0f, 100.0f, "X : 42\nY: -17", "Power : 100%", 1.0f},
                      TextCase{"negative toward zero", -1.5f, 2.99f, -57.8f, "X : -1\nY: 2", "Power : -57%",
                               -0.578f},
                      TextCase{"not finite", kNaN, kInf, kNaN, "X : 0\nY: 0", "Power : 0%", kNaN},
                      TextCase{"beyond int", 3e9f, -3e9f, 1e10f, "X : 0\nY: 0", "Power : 0%", 1e8f}),
    [](const auto& info) { return testsupport::TestName(info.param.name); });

// A cube with a mesh renderer showing its own material.
struct CubeWorld {
    engine::World world;
    std::shared_ptr<engine::Material> own = engine::Material::Create("Own");
    std::shared_ptr<engine::Material> highlight = engine::Material::Create("Highlight");
    std::shared_ptr<engine::Material> active = engine::Material::Create("Active");
    DemoCube* cube = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::PointerEventData event;

    // With withRenderer false, renderer stays null and Shown must not be called.
    explicit CubeWorld(bool withRenderer = true) {
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Cube");
            if (withRenderer) {
                renderer = &go.AddComponent<engine::MeshRenderer>();
                // The cube's own material is in place before DemoCube is added, so it is there to
                // be found and restored later.
                renderer->SetMaterial(own);
            }
            cube = &go.AddComponent<DemoCube>();
            cube->HighlightMaterial = highlight;
            cube->ActiveMaterial = active;
        });
        world.Step(0.02f);
    }
    std::string Shown() const { return renderer->sharedMaterial()->name; }
};

// The third step shows that hovering is remembered while the cube is active. The last one shows
// that ResetHovering also ends the active state, since the cube returns to its own material and
// not to Active.
TEST(DemoCubeTest, ActiveOutranksHoveringWhichOutranksItsOwnMaterial) {
    CubeWorld w;
    const std::vector<std::pair<void (DemoCube::*)(engine::PointerEventData&), std::string>> steps = {
        {&DemoCube::SetHovering, "Highlight"}, {&DemoCube::SetActive, "Active"},
        {&DemoCube::SetInactive, "Highlight"}, {&DemoCube::ResetHovering, "Own"},
        {&DemoCube::SetActive, "Active"},      {&DemoCube::ResetHovering, "Own"},
    };
    int i = 0;
    for (const auto& [operation, shown] : steps) {
        (w.cube->*operation)(w.event);
        EXPECT_EQ(w.Shown(), shown) << "after step " << ++i;
    }
}

// With no renderer there is no material to compare, so the test passes when the three calls return
// without a crash.
TEST(DemoCubeTest, WithoutAMeshRendererItShowsNothing) {
    CubeWorld w(false);
    w.cube->SetHovering(w.event);
    w.cube->SetActive(w.event);
    w.cube->ResetHovering(w.event);
    SUCCEED();
}

}  // namespace
}  // namespace Torvik
