#pragma once
// Builders shared by the weapon tests, on top of the grab tests' world (an input bridge the tests
// write, hands, boxes) at the headset's frame rate.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/GrabTestScene.h"
#include "weapons/Damageable.h"

namespace Torvik::weapon_test {

using namespace grab_test;

using Configure = std::function<void(engine::GameObject&)>;

// A template kept where scenes keep theirs (under the hidden resources root): it never wakes, and
// a copy of it is active.
inline engine::GameObject& MakeTemplate(engine::World& world, const std::string& name,
                                        const Configure& configure = {}) {
    engine::GameObject* made = nullptr;
    world.Build([&] {
        made = &world.CreateGameObject(name, &world.Service<engine::ResourceStore>().root().transform());
        if (configure) configure(*made);
    });
    return *made;
}

// A 0.5 m crate with a gravity-free body and a Damageable.
inline Damageable& MakeCrate(engine::World& world, const std::string& name, const Vector3& position,
                             const std::function<void(engine::GameObject&, Damageable&)>& configure = {}) {
    Damageable* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        made = &go.AddComponent<Damageable>();
        if (configure) configure(go, *made);
    });
    return *made;
}

// A static wall: a box collider without a body.
inline engine::GameObject& MakeWall(engine::World& world, const std::string& name, const Vector3& position,
                                    const Vector3& size) {
    engine::GameObject* made = nullptr;
    world.Build([&] {
        made = &world.CreateGameObject(name);
        made->transform().SetPosition(position);
        made->AddComponent<engine::BoxCollider>().SetSize(size);
        made->isStatic = true;
    });
    return *made;
}

inline int CountObjectsNamed(engine::World& world, const std::string& name) {
    int n = 0;
    world.ForEachObject(
        [&](engine::GameObject& go) {
            if (go.name() == name && !go.destroyRequested()) ++n;
        },
        false);
    return n;
}

}  // namespace Torvik::weapon_test
