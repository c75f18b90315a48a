/*
 * Checks three hand tools inside running worlds: a mapping that turns one bone chain after
 * another, a button that saves the current pose, and a visualizer that recognises finger tips and
 * clears editor handles. Components are created within World::Build and referred to by plain
 * pointers, so they are valid only as long as their world. The tests change bones, input or flags,
 * step the world where the tool works by frame, and read the outcome from transforms, files, the
 * log or the overlay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Overlay.h"
#include "engine/xr/XRDevices.h"
#include "hands/BoneMapping.h"
#include "hands/EditorHandle.h"
#include "hands/HandPoseFile.h"
#include "hands/HandTestSupport.h"
#include "hands/PoserHandFixture.h"
#include "hands/SavePoseBinding.h"
#include "hands/SkeletonVisualizer.h"
#include "input/InputBridgeFixture.h"
#include "support/TempDirectory.h"

namespace Torvik {
namespace {

using engine::Quaternion;
using engine::Vector3;
using handtest::ExpectSameRotation;
using handtest::kFrame;
using handtest::PoserHand;

// ================================================================ BoneMapping

// Two chains of three bones: targets turned at each joint, destinations straight.
struct MappingScene {
    engine::World world;
    std::vector<engine::Transform*> targets, destinations;
    BoneMapping* mapping = nullptr;

    // No frame is run here, unlike in the other scenes, so a test can record the rotations before
    // the mapping first acts.
    explicit MappingScene(float weight) {
        world.Build([&] {
            targets = Chain("Target", 20.0f);
            destinations = Chain("Destination", 0.0f);
            mapping = &world.CreateGameObject("Mapping").AddComponent<BoneMapping>();
            mapping->Weight = weight;
            BoneObject finger;
            for (auto* t : targets)
                finger.targetBones.push_back(t);
            for (auto* t : destinations)
                finger.destinationBones.push_back(t);
            // The finger is complete by now; the tests later change it through the mapping's own
            // list.
            mapping->Fingers.push_back(finger);
        });
    }
    std::vector<engine::Transform*> Chain(const std::string& name, float degrees) {
        std::vector<engine::Transform*> chain;
        engine::Transform* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            auto& bone = world.CreateGameObject(name + std::to_string(i), parent);
            bone.transform().SetLocalPosition(Vector3(0.0f, 0.0f, i == 0 ? 0.0f : 0.03f));
            // The growing turn about z gives each bone a different local rotation, so a mix-up
            // between bones would show.
            bone.transform().SetLocalRotation(engine::Euler(degrees, 0.0f, 5.0f * i));
            chain.push_back(&bone.transform());
            // Makes the next bone a child of this one, so a turn of one bone carries along those
            // after it.
            parent = &bone.transform();
        }
        return chain;
    }
};

TEST(BoneMapping, FullWeightCopiesTheWorldRotationsButNotTheTip) {
    MappingScene scene(1.0f);
    // The local rotation is recorded because the tip's world rotation is bound to change when its
    // parent turns.
    const Quaternion tipBefore = scene.destinations[2]->localRotation();
    scene.world.Step(kFrame);
    ExpectSameRotation(scene.destinations[0]->rotation(), scene.targets[0]->rotation());
    ExpectSameRotation(scene.destinations[1]->rotation(), scene.targets[1]->rotation());
    // The tip turns only with its parent.
    ExpectSameRotation(scene.destinations[2]->localRotation(), tipBefore);
}

TEST(BoneMapping, HalfWeightTurnsHalfWayEachFrameAndConverges) {
    MappingScene scene(0.5f);
    // The first target is turned by 20 degrees and its destination by 0, so the gap starts at 20
    // and is 10 after one frame. After 21 frames it is 20 / 2^21, far below the tolerance.
    const float start = engine::Angle(scene.destinations[0]->rotation(), scene.targets[0]->rotation());
    scene.world.Step(kFrame);
    EXPECT_NEAR(engine::Angle(scene.destinations[0]->rotation(), scene.targets[0]->rotation()), start / 2.0f,
                1e-2f);
    for (int i = 0; i < 20; ++i)
        scene.world.Step(kFrame);
    ExpectSameRotation(scene.destinations[0]->rotation(), scene.targets[0]->rotation());
    ExpectSameRotation(scene.destinations[1]->rotation(), scene.targets[1]->rotation());
}

TEST(BoneMapping, UnusableListsChangeNothingAndNeverCrash) {
    struct Case {
        const char* name;
        float weight;
        int destinations;  // entries kept
        int targets;
        bool dropFirstTarget;
        bool changesFirstBone;
        bool changesSecondBone;
    };
    // A lone destination is itself the tip and stays still. An empty first target skips that pair
    // only, so the second bone still turns. With a single target the first bone turns and the
    // rest, having no partner, are left alone.
    for (const Case c : {Case{"ZeroWeight", 0.0f, 3, 3, false, false, false},
                         Case{"OneDestination", 1.0f, 1, 3, false, false, false},
                         Case{"NoTargets", 1.0f, 3, 0, false, false, false},
                         Case{"MissingTarget", 1.0f, 3, 3, true, false, true},
                         Case{"ShortTargets", 1.0f, 3, 1, false, true, false}}) {
        SCOPED_TRACE(c.name);
        MappingScene scene(c.weight);
        BoneObject& finger = scene.mapping->Fingers[0];
        finger.destinationBones.resize(c.destinations);
        finger.targetBones.resize(c.targets);
        if (c.dropFirstTarget) finger.targetBones[0].reset();
        const Quaternion before = scene.destinations[0]->rotation();
        // Measured locally, as the second bone's world rotation also changes when only its parent
        // turns. ShortTargets would otherwise report a change that the mapping did not make.
        const Quaternion secondBefore = scene.destinations[1]->localRotation();
        scene.world.Step(kFrame);
        // A tenth of a degree separates a real turn from rounding; the result is then compared
        // with the expected yes or no.
        EXPECT_EQ(engine::Angle(scene.destinations[0]->rotation(), before) > 0.1f, c.changesFirstBone);
        EXPECT_EQ(engine::Angle(scene.destinations[1]->localRotation(), secondBefore) > 0.1f,
                  c.changesSecondBone);
    }
}

// ================================================================ SavePoseBinding

struct SaveBindingScene {
    engine::World world;
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    // The members are set up in this order, so the controller is already connected when the
    // constructor binds the action to its button.
    std::shared_ptr<engine::XRDevice> right =
        xr.AddDevice({.name = "Right", .characteristics = testing_support::kRightHand});
    testsupport::TempDirectory dir{"savebinding"};
    std::unique_ptr<PoserHand> hand;
    SavePoseBinding* binding = nullptr;

    explicit SaveBindingScene(bool withAction = true) {
        world.Build([&] {
            hand = std::make_unique<PoserHand>(world);
            hand->poser->ResourcePath = dir.path().string() + "/";
            binding = &hand->root->AddComponent<SavePoseBinding>();
            // Without this the component keeps an empty SaveInput, which is the state the last of
            // these tests needs.
            if (withAction)
                binding->SaveInput = world.Service<engine::InputSystem>().CreateAction(
                    "SavePose", engine::InputActionType::Button, "<XRController>{RightHand}/{primaryButton}");
        });
        world.Step(kFrame);
    }
    void Press() {
        right->SetFeatureValue(engine::CommonUsages::primaryButton, true);
        // Press and release each get a frame of their own. Setting both before one step would hide
        // the press, and without the release a second call would find the button still down.
        world.Step(kFrame);
        right->SetFeatureValue(engine::CommonUsages::primaryButton, false);
        world.Step(kFrame);
    }
};

TEST(SavePoseBinding, InTheEditorAPressSavesAUniquelyNamedPose) {
    SaveBindingScene scene;
    // The flag is raised after the scene is built and before the first press, since saving depends
    // on it at that moment.
    engine::Application::SetIsEditor(true);
    scene.Press();
    scene.Press();
    EXPECT_TRUE(std::filesystem::exists(scene.dir.path() / "HandPose.asset"));
    EXPECT_TRUE(std::filesystem::exists(scene.dir.path() / "HandPose 0.asset"));
    EXPECT_EQ(scene.world.log().Count("Created Hand Pose with prefix HandPose"), 2);
}

TEST(SavePoseBinding, OffTheEditorAPressWarnsAndClaimsNoSave) {
    SaveBindingScene scene;
    scene.Press();
    EXPECT_TRUE(std::filesystem::is_empty(scene.dir.path()));
    // The success message must be tied to a saved file: a press that saved nothing may only leave
    // the warning below.
    EXPECT_FALSE(scene.world.log().Contains("Created Hand Pose"));
    EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Warning,
                                           "No hand pose was saved for the prefix HandPose"));
}

TEST(SavePoseBinding, TheHintNamesTheFirstBinding) {
    SaveBindingScene scene;
    const auto& items = scene.world.Service<engine::Overlay>().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, engine::OverlayItemKind::Box);
    EXPECT_EQ(items[0].rect, (engine::Rect{20.0f, 20.0f, 480.0f, 24.0f}));
    // The hint shows the binding path as it was given to the action, wrapped in bold tags.
    EXPECT_EQ(items[0].text,
              "Press '<b><XRController>{RightHand}/{primaryButton}</b>' to save the current hand pose");

    scene.binding->ShowKeybindingToolTip = false;
    // The overlay is checked after another frame, because a hint already drawn is not withdrawn by
    // changing the flag alone.
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.world.Service<engine::Overlay>().items().empty());
}

TEST(SavePoseBinding, NoActionOrBindingDrawsNoHintAndSavesNothing) {
    {
        SaveBindingScene scene(/*withAction=*/false);
        scene.Press();
        EXPECT_TRUE(scene.world.Service<engine::Overlay>().items().empty());
    }
    SaveBindingScene unbound(/*withAction=*/false);
    // This action exists but has no binding path, a case apart from having no action: there is no
    // name to show in the hint.
    unbound.binding->SaveInput =
        unbound.world.Service<engine::InputSystem>().CreateAction("Unbound", engine::InputActionType::Button);
    unbound.world.Step(kFrame);
    EXPECT_TRUE(unbound.world.Service<engine::Overlay>().items().empty());
    EXPECT_TRUE(std::filesystem::is_empty(unbound.dir.path()));
}

// ================================================================ SkeletonVisualizer

// Reports the quit flag as the world ends, when the visualizer is still there to ask.
struct QuitWatch : SkeletonVisualizer {
    // Points to a flag outside the world, so it can still be read once the visualizer is gone.
    // Null switches the report off.
    bool* seen = nullptr;
    void OnApplicationQuit() override {
        // The base has to run first, since it sets the flag that is copied next.
        SkeletonVisualizer::OnApplicationQuit();
        if (seen) *seen = isQuiting;
    }
};

TEST(SkeletonVisualizer, TipsAreChildlessJointsBelowTheRootsChildren) {
    engine::World world;
    std::unique_ptr<PoserHand> hand;
    QuitWatch* visualizer = nullptr;
    bool quitting = false;
    engine::GameObject* loose = nullptr;
    world.Build([&] {
        hand = std::make_unique<PoserHand>(world);
        visualizer = &hand->root->AddComponent<QuitWatch>();
        visualizer->seen = &quitting;
        // This object has no children either, so only its place directly under the root keeps it
        // from counting as a tip.
        loose = &world.CreateGameObject("Loose", &hand->root->transform());
        // One handle sits on a finger tip and one on the wrist, so the reset must reach different
        // depths of the hand to leave none.
        hand->tip(0).gameObject().AddComponent<EditorHandle>();
        hand->poser->WristJoint->gameObject().AddComponent<EditorHandle>();
    });
    EXPECT_TRUE(visualizer->IsTipOfBone(hand->tip(3)));
    // A middle joint still has the tip below it and is therefore no tip itself.
    EXPECT_FALSE(visualizer->IsTipOfBone(*hand->joints[3][1]));
    EXPECT_FALSE(visualizer->IsTipOfBone(loose->transform()));  // a direct child of the root
    EXPECT_FALSE(visualizer->IsTipOfBone(hand->root->transform()));

    visualizer->ResetEditorHandles();
    EXPECT_TRUE(hand->root->GetComponentsInChildren<EditorHandle>(true).empty());
    // Checked before quitting, so the value reported at the end must come from the quit and not
    // from an earlier state.
    EXPECT_FALSE(visualizer->isQuiting);
    world.Quit();
    EXPECT_TRUE(quitting);
}

}  // namespace
}  // namespace Torvik
