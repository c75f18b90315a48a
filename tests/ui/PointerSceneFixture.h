#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestScene.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "support/SimulatedDevices.h"
#include "ui/VRUISystem.h"

namespace Torvik::ui_testing {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui_testing::EventRecorder;

// 64 frames per second: whole frames add up to exact seconds (0.5 s is 32 frames).
inline constexpr float kFrame = 1.0f / 64.0f;

// A world with a headset and two controllers, the input bridge, an "EventSystem" object with a VRUISystem,
// two hand objects at shoulder height (the right at the origin, looking along +Z) and builders for a menu 2 m
// ahead. Built like a scene, so settings made in `configure` are in place at wake.
struct PointerScene {
    engine::World world;
    testsupport::SimulatedDevices devices{world};
    std::shared_ptr<engine::XRDevice> rightController = devices.right;
    std::shared_ptr<engine::XRDevice> leftController = devices.left;
    InputBridge* bridge = nullptr;
    engine::EventSystem* events = nullptr;
    VRUISystem* ui = nullptr;
    GameObject* rightHand = nullptr;
    GameObject* leftHand = nullptr;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    explicit PointerScene(const std::function<void(PointerScene&)>& configure = {}) {
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<InputBridge>();
            GameObject& system = world.CreateGameObject("EventSystem");
            events = &system.AddComponent<engine::EventSystem>();
            ui = &system.AddComponent<VRUISystem>();
            rightHand = &world.CreateGameObject("RightHand");
            leftHand = &world.CreateGameObject("LeftHand");
            leftHand->transform().SetPosition(Vector3(-0.5f, 0.0f, 0.0f));
            ui->RightPointerTransform = &rightHand->transform();
            ui->LeftPointerTransform = &leftHand->transform();
            if (configure) configure(*this);
        });
    }

    engine::PointerEventData& data() const { return *ui->EventData(); }

    // Facing away from the hands, as a menu turned towards the player is.
    GameObject& MakeCanvas(const std::string& name, float distance = 2.0f) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(Vector3(0.0f, 0.0f, distance));
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::RenderMode::WorldSpace;
        canvas.worldCamera = ui->CameraCaster();
        go.GetComponent<engine::RectTransform>()->sizeDelta = Vector2(4.0f, 4.0f);
        go.AddComponent<engine::GraphicRaycaster>();
        return go;
    }

    // An image 0.4 m square at (x, y) on the canvas, recording what it receives.
    GameObject& MakeTarget(GameObject& canvas, const std::string& name, float x = 0.0f, float y = 0.0f) {
        GameObject& go = world.CreateGameObject(name, &canvas.transform());
        go.transform().SetLocalPosition(Vector3(x, y, 0.0f));
        go.AddComponent<engine::Image>();
        go.GetComponent<engine::RectTransform>()->sizeDelta = Vector2(0.4f, 0.4f);
        go.AddComponent<EventRecorder>().log = log;
        return go;
    }

    void AimAt(const Vector3& point, GameObject* hand = nullptr) {
        engine::Transform& t = (hand ? *hand : *rightHand).transform();
        t.SetRotation(engine::LookRotation(point - t.position()));
    }
    void AimAt(const GameObject& target, GameObject* hand = nullptr) {
        AimAt(target.transform().position(), hand);
    }
    void AimAway() { rightHand->transform().SetRotation(engine::LookRotation(Vector3(0.0f, 1.0f, 0.0f))); }

    void Trigger(float value) { rightController->SetFeatureValue(engine::CommonUsages::trigger, value); }
    void Stick(Vector2 axis) { rightController->SetFeatureValue(engine::CommonUsages::primary2DAxis, axis); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out = *log;
        log->clear();
        return out;
    }
};

}  // namespace Torvik::ui_testing
