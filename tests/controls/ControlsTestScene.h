#pragma once
// The controls' test world: the grab tests' scene (input bridge written directly, hands with a
// grabber, the headset's frame rate with one physics step a frame) plus a few builders and readers.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/GrabTestScene.h"
#include "support/CaseNames.h"

namespace Torvik::controls_test {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using grab_test::ExpectNear;
using grab_test::kFrame;

struct ControlScene : grab_test::GrabScene {
    // A named clip of one second.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Create(name, 1.0f);
    }

    // A body without gravity with a box, built (and woken) with whatever `configure` adds after it.
    GameObject& MakeBody(const std::string& name, const Vector3& position, const Vector3& size,
                         const std::function<void(GameObject&)>& configure = {},
                         engine::Transform* parent = nullptr) {
        GameObject* made = nullptr;
        world.Build([&] {
            made = &world.CreateGameObject(name, parent);
            made->transform().SetPosition(position);
            made->AddComponent<engine::BoxCollider>().SetSize(size);
            made->AddComponent<engine::Rigidbody>().SetUseGravity(false);
            if (configure) configure(*made);
        });
        return *made;
    }

    // Names of the clips of every one-shot sound source in the scene (VRUtils' temporary objects).
    std::vector<std::string> SpatialClips() const {
        std::vector<std::string> names;
        for (auto* source : world.FindObjectsOfType<engine::AudioSource>())
            if (source->gameObject().name() == "SpatialAudio - Temp" && source->clip)
                names.push_back(source->clip->name());
        return names;
    }
    int SpatialClipCount(const std::string& clip) const {
        int n = 0;
        for (const auto& name : SpatialClips())
            n += name == clip ? 1 : 0;
        return n;
    }

    // Warnings in the log that contain the text.
    int Warnings(const std::string& text) const {
        int n = 0;
        for (const auto& e : const_cast<engine::World&>(world).log().Entries())
            n += e.type == engine::LogType::Warning && e.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Counts the raises of a callback list without arguments.
struct Counter {
    int count = 0;
    void Listen(engine::Event<>& event) {
        event.AddListener([this] { ++count; });
    }
};

}  // namespace Torvik::controls_test
