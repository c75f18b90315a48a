/*
 * Tests how hand models are chosen and shown. SelectorScene builds two hands with a list of hidden
 * models under each, and the selector shows one model per hand, hands its animator to the
 * controller, moves the UI pointer and shows or hides the avatar body. SwitchScene extends it with
 * a volume that changes the model when a hand enters. The last test covers hiding a hand by its
 * distance from the other one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabber.h"
#include "hands/CharacterIK.h"
#include "hands/HandController.h"
#include "hands/HandModelSelector.h"
#include "hands/HandModelSwitcher.h"
#include "hands/HandRepresentationHelper.h"
#include "hands/HandTestSupport.h"
#include "input/InputBridge.h"
#include "support/CaseNames.h"
#include "ui/UIPointer.h"

namespace Torvik {
namespace {

using engine::Vector3;
using handtest::ExpectNear;
using handtest::kFrame;

// The order gives the indices used throughout the tests, and the names matter too: the selector
// goes by them when it decides on animators, the avatar body and the pointer's place.
const std::vector<std::string> kModels = {"ControllerReferences", "CustomHands", "PhysicalHands",
                                          "FullBodyIK", "handsik"};
// Differs from both positions the selector uses, so a pointer that was not moved is noticed.
const Vector3 kPointerStart(0.5f, 0.5f, 0.5f);

// Two hands with a controller each, a holder of models under each, a UI pointer and an avatar.
struct SelectorScene {
    engine::World world;
    InputBridge* bridge = nullptr;
    HandModelSelector* selector = nullptr;
    HandController* leftHand = nullptr;
    HandController* rightHand = nullptr;
    engine::GameObject* leftHolder = nullptr;
    engine::GameObject* rightHolder = nullptr;
    UIPointer* pointer = nullptr;
    CharacterIK* body = nullptr;

    // At most five right-hand models can be asked for, because MakeHand takes their names from
    // kModels by index.
    explicit SelectorScene(const std::function<void(SelectorScene&)>& configure = {}, int rightModels = 5) {
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<InputBridge>();
            bridge->InputSource = XRInputSource::None;
            auto& rig = world.CreateGameObject("Hands");
            selector = &rig.AddComponent<HandModelSelector>();
            leftHand = &MakeHand(rig, "LeftHand", leftHolder, 5);
            rightHand = &MakeHand(rig, "RightHand", rightHolder, rightModels);
            auto& pointerObject = world.CreateGameObject("UIPointer", &rightHand->transform());
            pointerObject.transform().SetLocalPosition(kPointerStart);
            pointer = &pointerObject.AddComponent<UIPointer>();
            body = &world.CreateGameObject("Avatar").AddComponent<CharacterIK>();
            selector->LeftHandGFXHolder = &leftHolder->transform();
            selector->RightHandGFXHolder = &rightHolder->transform();
            selector->IKBody = body;
            if (configure) configure(*this);
        });
        world.Step(kFrame);
    }

    // The holder is returned through the reference parameter, since the caller needs both it and
    // the controller.
    HandController& MakeHand(engine::GameObject& rig, const char* name, engine::GameObject*& holder,
                             int models) {
        auto& hand = world.CreateGameObject(name, &rig.transform());
        auto& controller = hand.AddComponent<HandController>();
        holder = &world.CreateGameObject("Models", &hand.transform());
        for (int i = 0; i < models; ++i) {
            auto& model = world.CreateGameObject(kModels[static_cast<size_t>(i)], &holder->transform());
            // The animator sits on a child of the model, so finding it takes a search through the
            // children.
            world.CreateGameObject("Skin", &model.transform()).AddComponent<engine::Animator>();
            model.SetActive(false);  // the selector shows one at a time
        }
        return controller;
    }

    bool Shown(engine::GameObject* holder, int index) const {
        // Reads the model's own flag, which does not depend on whether its parents are active.
        return holder->transform().GetChild(index)->gameObject().activeSelf();
    }
    int ShownCount(engine::GameObject* holder) const {
        int count = 0;
        for (int i = 0; i < holder->transform().childCount(); ++i)
            count += Shown(holder, i) ? 1 : 0;
        return count;
    }
    engine::Animator* AnimatorOf(engine::GameObject* holder, int index) const {
        // The true argument includes inactive objects, so the animator of a hidden model can be
        // found as well.
        return holder->transform().GetChild(index)->gameObject().GetComponentInChildren<engine::Animator>(
            true);
    }
};

TEST(HandModelSelector, StartsWithTheDefaultModelAndCyclesBackToTheFirst) {
    SelectorScene scene;
    EXPECT_EQ(scene.selector->currentModelIndex(), 1);
    EXPECT_TRUE(scene.Shown(scene.leftHolder, 1));
    EXPECT_EQ(scene.ShownCount(scene.leftHolder), 1);
    EXPECT_EQ(scene.ShownCount(scene.rightHolder), 1);

    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // One press is one frame with the flag set and one with it cleared. The bridge samples no
        // device, so the flag would stay set if the test did not clear it.
        scene.bridge->RightThumbstickDown = true;
        scene.world.Step(kFrame);
        scene.bridge->RightThumbstickDown = false;
        scene.world.Step(kFrame);
        seen.push_back(scene.selector->currentModelIndex());
    }
    // Five presses from index 1 go round the whole list, wrapping from 4 to 0 and ending where
    // they began.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 0, 1}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("HandSelection"));  // not asked to remember
}

struct StoredCase {
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int stored;
    int shown;
};

class HandModelSelectorStored : public ::testing::TestWithParam<StoredCase> {};

// An index outside the list falls back to 0, not to the default of 1. With five models the last
// valid index is 4, so 5 is the first one beyond the end.
TEST_P(HandModelSelectorStored, AStoredSelectionOutsideTheListShowsTheFirstModel) {
    const StoredCase& c = GetParam();
    SelectorScene scene([&](SelectorScene& s) {
        // Stored during the build, so the value is there before the selector first reads it.
        engine::PlayerPrefs::SetInt("HandSelection", c.stored);
        s.selector->LoadHandSelectionFromPrefs = true;
    });
    EXPECT_EQ(scene.selector->currentModelIndex(), c.shown);
    EXPECT_TRUE(scene.Shown(scene.leftHolder, c.shown));
    EXPECT_TRUE(scene.Shown(scene.rightHolder, c.shown));
    EXPECT_EQ(scene.ShownCount(scene.leftHolder), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, HandModelSelectorStored,
                         ::testing::Values(StoredCase{"Valid", 3, 3}, StoredCase{"Last", 4, 4},
                                           StoredCase{"Negative", -3, 0}, StoredCase{"BeyondTheList", 99, 0},
                                           StoredCase{"JustBeyond", 5, 0}),
                         testsupport::CaseName());

// The same switch governs loading and saving: with it on, one press moves the selection from 1 to
// 2 and writes it. The fallback of -1 keeps a missing entry from passing as a stored one.
TEST(HandModelSelector, CyclingRemembersTheChoiceWhenAsked) {
    SelectorScene scene([](SelectorScene& s) { s.selector->LoadHandSelectionFromPrefs = true; });
    EXPECT_EQ(scene.selector->currentModelIndex(), 1);  // nothing stored: the default
    scene.bridge->RightThumbstickDown = true;
    scene.world.Step(kFrame);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HandSelection", -1), 2);
}

// Index 4 exists for the left hand but not for the right, which has three models. The shared index
// drops to 0 instead of leaving the right hand without a model.
TEST(HandModelSelector, AnIndexBeyondTheShorterHandsListShowsTheFirstModel) {
    SelectorScene scene({}, /*rightModels=*/3);
    scene.selector->ChangeHandsModel(4, false);
    EXPECT_EQ(scene.selector->currentModelIndex(), 0);
    EXPECT_TRUE(scene.Shown(scene.rightHolder, 0));
}

TEST(HandModelSelector, HandsTheModelsAnimatorsToTheControllersUnlessPhysical) {
    SelectorScene scene;
    EXPECT_EQ(scene.leftHand->HandAnimator.get(), scene.AnimatorOf(scene.leftHolder, 1));
    EXPECT_EQ(scene.rightHand->HandAnimator.get(), scene.AnimatorOf(scene.rightHolder, 1));
    scene.selector->ChangeHandsModel(2, false);  // "PhysicalHands"
    // The animators of the model shown before must be let go, not kept, or the controllers would
    // go on driving a hidden model.
    EXPECT_FALSE(scene.leftHand->HandAnimator);
    EXPECT_FALSE(scene.rightHand->HandAnimator);
    scene.selector->ChangeHandsModel(4, false);
    EXPECT_EQ(scene.rightHand->HandAnimator.get(), scene.AnimatorOf(scene.rightHolder, 4));
}

// The match is case-sensitive and looks for the capital letters, so the body is also hidden again
// when the next model lacks them.
TEST(HandModelSelector, ShowsTheBodyOnlyForModelsNamedIK) {
    SelectorScene scene;
    EXPECT_FALSE(scene.body->gameObject().activeSelf());
    scene.selector->ChangeHandsModel(3, false);  // "FullBodyIK"
    EXPECT_TRUE(scene.body->gameObject().activeSelf());
    scene.selector->ChangeHandsModel(4, false);  // "handsik": lower case does not count
    EXPECT_FALSE(scene.body->gameObject().activeSelf());
}

TEST(HandModelSelector, PlacesThePointerToSuitTheModel) {
    SelectorScene scene;
    ExpectNear(scene.pointer->transform().localPosition(), Vector3(0.0392f, 0.0033f, 0.0988f));
    scene.selector->ChangeHandsModel(0, false);  // "ControllerReferences"
    ExpectNear(scene.pointer->transform().localPosition(), Vector3(0.0f, 0.0f, 0.0462f));
    // Starting from another place must give the same result, which shows that the position is set
    // outright and not added to the current one.
    scene.pointer->transform().SetLocalPosition(kPointerStart);
    scene.selector->ChangeHandsModel(3, false);
    ExpectNear(scene.pointer->transform().localPosition(), Vector3(0.0392f, 0.0033f, 0.0988f));
}

TEST(HandModelSelector, MissingHoldersAndControllersSkipTheirSteps) {
    engine::World world;
    HandModelSelector* selector = nullptr;
    world.Build([&] { selector = &world.CreateGameObject("Hands").AddComponent<HandModelSelector>(); });
    world.Step(kFrame);
    selector->ChangeHandsModel(3, true);
    // With no holders there are no models, so the requested index 3 is out of range and the index
    // ends at 0.
    EXPECT_EQ(selector->currentModelIndex(), 0);
    EXPECT_EQ(selector->activeLeftModel(), nullptr);
}

// ================================================================ HandModelSwitcher

// A selector scene with a switching volume and something that can enter it.
struct SwitchScene : SelectorScene {
    HandModelSwitcher* switcher = nullptr;
    engine::GameObject* visitor = nullptr;

    explicit SwitchScene(bool withGrabber, bool withSelector = true) {
        // Destroyed before the switcher is created, so the switcher finds no selector when it
        // starts. The inherited selector pointer must not be used after this.
        if (!withSelector) world.DestroyImmediate(&selector->gameObject());
        world.Build([&] {
            auto& volume = world.CreateGameObject("SwitchVolume");
            // The visitor starts at the origin, five units away, so it is outside the volume
            // during the step below.
            volume.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
            volume.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            switcher = &volume.AddComponent<HandModelSwitcher>();
            switcher->HandModelId = 3;
            visitor = &world.CreateGameObject("Visitor");
            visitor->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
            visitor->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            if (withGrabber) visitor->AddComponent<Grabber>();
        });
        world.Step(kFrame);
    }

    void Enter() {
        visitor->transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
        // Several frames pass after the move, which gives the physics time to report the overlap.
        world.Run(0.1f, kFrame);
    }
};

TEST(HandModelSwitcher, AHandEnteringShowsItsModel) {
    SwitchScene scene(/*withGrabber=*/true);
    scene.Enter();
    EXPECT_EQ(scene.selector->currentModelIndex(), 3);
    EXPECT_TRUE(scene.Shown(scene.leftHolder, 3));
}

// This visitor differs from the one in the previous test just by lacking a Grabber, so that
// component is what marks something as a hand.
TEST(HandModelSwitcher, AnythingButAHandChangesNothing) {
    SwitchScene scene(/*withGrabber=*/false);
    scene.Enter();
    EXPECT_EQ(scene.selector->currentModelIndex(), 1);
}

TEST(HandModelSwitcher, WithoutASelectorItSaysSoAndDoesNothing) {
    SwitchScene scene(/*withGrabber=*/true, /*withSelector=*/false);
    scene.Enter();
    EXPECT_TRUE(scene.world.log().Contains(
        "No Hand Model Selector Found in Scene. Will not be able to switch hand models"));
}

// ================================================================ HandRepresentationHelper

TEST(HandRepresentationHelper, HidesTheHandWhileTheOtherIsClose) {
    struct Case {
        float apart;
        bool shown;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.09f, false}, Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.apart);
        engine::World world;
        auto& hand = world.CreateGameObject("Hand");
        auto& other = world.CreateGameObject("Other");
        other.transform().SetPosition(Vector3(c.apart, 0.0f, 0.0f));
        world.Build([&] {
            auto& helper = world.CreateGameObject("Helper").AddComponent<HandRepresentationHelper>();
            helper.HandToToggle = &hand.transform();
            helper.OtherHandTransform = &other.transform();
        });
        world.Step(kFrame);
        EXPECT_EQ(hand.activeSelf(), c.shown);
    }
}

}  // namespace
}  // namespace Torvik
