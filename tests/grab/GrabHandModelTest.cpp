/*
 * Checks where the hand model and the held object sit in the transform hierarchy during a grab and
 * after the release. ModelScene gives a right hand a model under a holder, so that tests can see
 * the model move onto the object or its grab point and later return to that holder. The last test
 * turns to the object itself, which follows the hand as its child until something touches it.
 */
#include <gtest/gtest.h>

#include "grab/GrabPoint.h"
#include "grab/GrabTestScene.h"

namespace Torvik {
namespace {

using namespace grab_test;

// A right hand whose model sits under a "Model Holder" child, slightly in front of the hand.
struct ModelScene {
    // The order of these members matters: the hand's initialiser creates the model and fills
    // holder and model. If those two were declared after the hand, their own null initialisers
    // would run later and wipe the pointers.
    GrabScene scene;
    engine::Transform* holder = nullptr;
    engine::Transform* model = nullptr;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.15f, [&](Grabber& g) {
        engine::GameObject& h = scene.world.CreateGameObject("Model Holder", &g.transform());
        engine::GameObject& m = scene.world.CreateGameObject("Hand Model", &h.transform());
        // A non-zero offset shows whether a grab keeps the model's place relative to the hand or
        // resets it to the origin.
        m.transform().SetLocalPosition(Vector3(0, 0, 0.03f));
        holder = &h.transform();
        model = &m.transform();
        g.HandsGraphics = model;
    });
};

TEST(HandModel, APreciseGrabOnAGrabPointPutsTheModelOnThePointAtTheHandsOffset) {
    ModelScene m;
    engine::Transform* point = nullptr;
    Grabbable& box = m.scene.MakeBox("Box", Vector3(0, 1, 0.05f), [&](engine::GameObject& go, Grabbable& g) {
        engine::GameObject& p = m.scene.world.CreateGameObject("Handle", &go.transform());
        p.AddComponent<GrabPoint>();
        g.GrabPoints.emplace_back(&p.transform());
        point = &p.transform();
    });
    m.scene.Step();
    // The offset is known before the grab, so it can be applied again under the grab point.
    ExpectNear(m.hand.handsGraphicsGrabberOffset(), Vector3(0, 0, 0.03f));
    m.scene.Hold(m.hand, box);
    EXPECT_TRUE(box.DidParentHands());
    EXPECT_EQ(m.model->parent(), point);
    ExpectNear(m.model->localPosition(), Vector3(0, 0, 0.03f));

    box.DropItem(&m.hand);
    // The parent is the holder and not the hand itself, so the original parent has to be
    // remembered during the grab.
    EXPECT_EQ(m.model->parent(), m.holder) << "back under its own parent, at its own pose";
    ExpectNear(m.model->localPosition(), Vector3(0, 0, 0.03f));
    EXPECT_FALSE(box.DidParentHands());
}

TEST(HandModel, ASnapGrabParentsTheModelOnlyOnceTheObjectIsInTheHand) {
    ModelScene m;
    Grabbable& box = m.scene.MakeBox("Box", Vector3(0, 1, 0.1f), [](engine::GameObject&, Grabbable& g) {
        g.GrabMechanic = GrabMechanic::Snap;
    });
    m.scene.Step();
    m.scene.Hold(m.hand, box);
    EXPECT_FALSE(box.DidParentHands()) << "10 cm away";
    EXPECT_EQ(m.model->parent(), m.holder);
    // Gives the snap time to bring the box into the hand; until then the model stays under its
    // holder.
    m.scene.StepSeconds(0.5f);
    EXPECT_TRUE(box.DidParentHands());
    // Without a grab point the model goes under the box itself.
    EXPECT_EQ(m.model->parent(), &box.transform());
    ExpectNear(m.model->localPosition(), m.hand.handsGraphicsGrabberOffset());
}

TEST(HandModel, HideHandGraphicsHidesTheModelWhileHeld) {
    ModelScene m;
    Grabbable& box = m.scene.MakeBox("Box", Vector3(0, 1, 0),
                                     [](engine::GameObject&, Grabbable& g) { g.HideHandGraphics = true; });
    m.scene.Step();
    m.scene.Hold(m.hand, box);
    // The model's own active flag is checked, so hiding one of its parents instead would not pass.
    EXPECT_FALSE(m.model->gameObject().activeSelf());
    box.DropItem(&m.hand);
    EXPECT_TRUE(m.model->gameObject().activeSelf());
}

TEST(ParentToHands, AVelocityHoldRidesOnTheHandOnlyWhileNothingTouchesIt) {
    OneHandHold held;
    Grabbable& box = held.box;
    box.ParentToHands = true;
    held.scene.StepSeconds(0.3f);
    EXPECT_EQ(box.transform().parent(), &held.hand.transform());

    engine::GameObject& wall = held.scene.world.CreateGameObject("Wall");
    // The cube is 0.1 wide, so centred at z = 0.09 it begins at z = 0.04, close enough to touch
    // the box in the hand.
    wall.transform().SetPosition(Vector3(0, 1, 0.09f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
    held.scene.Step(2);
    EXPECT_EQ(box.transform().parent(), nullptr) << "at the scene root while touching";
    // Taking the wall away ends the contact; the box then goes back under the hand without a new
    // grab.
    wall.transform().SetPosition(Vector3(0, 5, 0));
    held.scene.StepSeconds(0.3f);
    EXPECT_EQ(box.transform().parent(), &held.hand.transform());
    box.DropItem(&held.hand);
    EXPECT_EQ(box.transform().parent(), nullptr) << "the release puts back the original parent";
}

}  // namespace
}  // namespace Torvik
