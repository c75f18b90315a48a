#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"

namespace enemytest {

using namespace engine;
using game::EnemyState;
using game::VREnemyAI;
using game::VREnemyIdentity;

struct EnemyParts {
    bool agent = true;
    bool animator = true;
    bool audio = true;
    bool identity = true;
    bool collider = true;
};

// A world with a seeded random source and helpers to build the combat pieces.
struct CombatWorld : ::testing::Test {
    World world{WorldOptions{42, false}};

    // A walkable static floor whose top is at y = 0.
    void BakeFloor(float size = 40.0f) {
        GameObject& floor = world.CreateGameObject("Floor");
        floor.isStatic = true;
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(size, 1.0f, size));
        floor.AddComponent<NavMeshSourceTag>();
        ASSERT_TRUE(world.Service<NavMesh>().Bake());
    }

    GameObject& MakePlayer(const Vector3& at) {
        GameObject& player = world.CreateGameObject("Player");
        player.SetTag("Player");
        player.transform().SetPosition(at);
        return player;
    }

    // Adds an enemy's components to `go`; `configure` sets the behaviour's values before it wakes.
    static VREnemyAI& AddEnemyParts(GameObject& go, const EnemyParts& parts,
                                    const std::function<void(VREnemyAI&)>& configure) {
        if (parts.collider) go.AddComponent<BoxCollider>().SetSize(Vector3(0.6f, 1.8f, 0.6f));
        if (parts.agent) go.AddComponent<NavMeshAgent>();
        if (parts.audio) go.AddComponent<AudioSource>();
        if (parts.animator) go.AddComponent<Animator>();
        if (parts.identity) go.AddComponent<VREnemyIdentity>();
        go.SetTag("Enemy");
        VREnemyAI& ai = go.AddComponent<VREnemyAI>();
        if (configure) configure(ai);
        return ai;
    }

    // A live enemy; it wakes when built and starts in the next frame.
    VREnemyAI& MakeEnemy(const Vector3& at, const std::function<void(VREnemyAI&)>& configure = {},
                         EnemyParts parts = {}) {
        VREnemyAI* ai = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Enemy");
            go.transform().SetPosition(at);
            ai = &AddEnemyParts(go, parts, configure);
        });
        return *ai;
    }

    // A template: active itself under an inactive holder, so it never wakes but its copies do.
    GameObject& MakeEnemyTemplate(const std::string& name,
                                  const std::function<void(VREnemyAI&)>& configure = {},
                                  EnemyParts parts = {}) {
        GameObject& go = world.CreateGameObject(name, &TemplateHolder());
        AddEnemyParts(go, parts, configure);
        return go;
    }

    GameObject& MakeTemplate(const std::string& name) {
        return world.CreateGameObject(name, &TemplateHolder());
    }

    Transform& TemplateHolder() {
        if (!holder) {
            holder = &world.CreateGameObject("Templates");
            holder->SetActive(false);
        }
        return holder->transform();
    }

    void RunFor(float seconds, float frame = 0.05f) { world.Run(seconds, frame); }

    GameObject* holder = nullptr;
};

inline int CountOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

}  // namespace enemytest
