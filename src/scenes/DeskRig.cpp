/*
 * Equips an existing player rig for use with keyboard and mouse. AddDeskRig creates the input
 * actions through DeskActions, which files them in one map of one asset; the emulator receives
 * that asset and its own actions, while walking goes to the rig's locomotion. It then hangs
 * controller models and a preview marker under each hand's anchor. The rig must already have its
 * root, both anchors and its locomotion.
 */
#include "scenes/DeskRig.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "input/ControllerModelSelector.h"
#include "input/ControllerOffsetHelper.h"
#include "input/VREmulator.h"
#include "player/SmoothLocomotion.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/Visuals.h"

namespace game {
namespace {

using engine::GameObject;
using engine::InputActionType;
using engine::Vector3;

const engine::Color kPreviewColor{0.3f, 0.8f, 1.0f, 0.6f};

// One row of the model table. A row's index becomes the child index under the models object, so
// reordering the rows changes which model a given index shows.
struct ControllerModel {
    const char* name;
    Shape shape;
    Vector3 scale;
    engine::Color color;
};

// Shown by the model selector: child 0 for a "Quest 2", 1 for a "Quest", 2 for a "Rift".
constexpr ControllerModel kModels[3] = {
    {"Quest 2 Controller", Shape::Sphere, {0.06f, 0.06f, 0.09f}, {0.9f, 0.9f, 0.9f, 1.0f}},
    {"Quest Controller", Shape::Cube, {0.05f, 0.05f, 0.1f}, {0.2f, 0.2f, 0.2f, 1.0f}},
    {"Rift Controller", Shape::Capsule, {0.05f, 0.05f, 0.05f}, {0.1f, 0.1f, 0.4f, 1.0f}},
};

// Helper that lives just as long as AddDeskRig runs. The asset and the actions are shared
// pointers, so the emulator and the locomotion keep them after it is gone.
class DeskActions {
public:
    explicit DeskActions(engine::World& world) : input(world.Service<engine::InputSystem>()) {
        asset = std::make_shared<engine::InputActionAsset>("Desk");
        map = std::make_shared<engine::InputActionMap>("Emulator");
        // The map joins the asset while still empty; Add and AddMove fill it afterwards through
        // the pointer kept here.
        asset->AddActionMap(map);
    }

    // Files the action in the map and also returns it, since the caller has to store it in the
    // field that reads it.
    std::shared_ptr<engine::InputAction> Add(const std::string& name, InputActionType type,
                                             const std::string& path) {
        auto action = input.CreateAction(name, type, path);
        map->AddAction(action);
        return action;
    }

    std::shared_ptr<engine::InputAction> AddMove() {
        auto action = input.CreateAction("Move", InputActionType::Value);
        // The paths go in the order up, down, left, right; swapping two of them would turn the
        // walking direction.
        action->AddCompositeBinding2D("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
        map->AddAction(action);
        return action;
    }

    std::shared_ptr<engine::InputActionAsset> asset;

private:
    engine::InputSystem& input;
    std::shared_ptr<engine::InputActionMap> map;
};

// Builds the chain anchor, offset, models, then the three shapes. The offset helper sits above the
// selector, so an offset applied to it carries all three models along.
void AddControllerModels(engine::World& world, PlayerHand& hand, bool left) {
    GameObject& offset = Child(world, *hand.anchor, left ? "LeftControllerOffset" : "RightControllerOffset");
    offset.AddComponent<Torvik::ControllerOffsetHelper>().ControllerHand =
        left ? Torvik::ControllerHand::Left : Torvik::ControllerHand::Right;
    GameObject& models = Child(world, offset, left ? "LeftControllerModels" : "RightControllerModels");
    models.AddComponent<Torvik::ControllerModelSelector>();
    for (int i = 0; i < 3; ++i) {
        GameObject& model = Child(world, models, kModels[i].name);
        model.transform().SetLocalScale(kModels[i].scale);
        AddShape(model, kModels[i].shape, kModels[i].color);
        // Starts with child 0 showing and the others hidden, so the models don't overlap before
        // one is selected.
        model.SetActive(i == 0);
    }
}

// Places a small marker 0.3 in front of the anchor and returns it, because the emulator needs a
// pointer to it.
GameObject& AddPreview(engine::World& world, PlayerHand& hand, bool left) {
    GameObject& preview =
        Child(world, *hand.anchor, left ? "LeftRemoteGrabberPreview" : "RightRemoteGrabberPreview",
              Vector3(0.0f, 0.0f, 0.3f));
    preview.transform().SetLocalScale(Vector3(0.03f));
    AddShape(preview, Shape::Sphere, kPreviewColor);
    return preview;
}

}  // namespace

// This text is written by hand next to the bindings in AddDeskRig, so a changed key has to be
// changed in both. The view points at a string literal and stays valid for the whole run.
std::string_view DeskKeysText() {
    return "  left click      lock the cursor to look around with the mouse (Escape frees it)\n"
           "  W A S D         walk\n"
           "  Space, L Ctrl   raise, lower the view\n"
           "  Q, E            grip with the left, right hand (the right mouse button grips right too)\n"
           "  F, left click   pull the left, right trigger (the click once the cursor is locked)\n"
           "  1, 3            rest the left, right thumb\n"
           "  close the window to quit (the run saves as any quit)\n";
}

Torvik::VREmulator& AddDeskRig(engine::World& world, PlayerRig& rig) {
    DeskActions actions(world);
    auto& emulator = rig.root->AddComponent<Torvik::VREmulator>();
    emulator.EmulatorActionSet = actions.asset;
    emulator.AutoLockCursor = true;
    emulator.RightClickGrab = true;
    // The right mouse button has two uses: it is bound to this action, and RightClickGrab above
    // makes it grip with the right hand as well.
    emulator.LockCameraAction = actions.Add("LockCamera", InputActionType::Button, "<Mouse>/rightButton");
    emulator.PlayerUpAction = actions.Add("PlayerUp", InputActionType::Button, "<Keyboard>/space");
    emulator.PlayerDownAction = actions.Add("PlayerDown", InputActionType::Button, "<Keyboard>/leftCtrl");
    // Grips, triggers and thumbs are Value actions, while the three above are Button ones; a new
    // binding should take the type of its group.
    emulator.LeftGripAction = actions.Add("LeftGrip", InputActionType::Value, "<Keyboard>/q");
    emulator.RightGripAction = actions.Add("RightGrip", InputActionType::Value, "<Keyboard>/e");
    emulator.LeftTriggerAction = actions.Add("LeftTrigger", InputActionType::Value, "<Keyboard>/f");
    emulator.RightTriggerAction = actions.Add("RightTrigger", InputActionType::Value, "<Mouse>/leftButton");
    emulator.LeftThumbNearAction = actions.Add("LeftThumbNear", InputActionType::Value, "<Keyboard>/1");
    emulator.RightThumbNearAction = actions.Add("RightThumbNear", InputActionType::Value, "<Keyboard>/3");
    // Walking is read by the locomotion, not the emulator, yet its action sits in the same map as
    // the others.
    rig.locomotion->MoveAction = actions.AddMove();

    // Goes through pointers to the rig's own hands: the address tells left from right, and copies
    // of the hands would fail that comparison.
    for (PlayerHand* hand : {&rig.left, &rig.right}) {
        const bool left = hand == &rig.left;
        AddControllerModels(world, *hand, left);
        GameObject& preview = AddPreview(world, *hand, left);
        (left ? emulator.LeftRemoteGrabberPreviewObject : emulator.RightRemoteGrabberPreviewObject) =
            &preview;
    }
    // Lets later users of the rig reach the emulator; the component itself belongs to the rig's
    // root object.
    rig.emulator = &emulator;
    return emulator;
}

}  // namespace game
