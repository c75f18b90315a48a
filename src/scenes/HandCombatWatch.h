#pragma once
#include <vector>

#include "engine/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class VRCrystal;
class VRSpecialAttackManager;

// What the player did with the hands, read from the game between frames: spells thrown (a full
// charge that left its hand as a free body), magic hits and punches (the game's "[MAGIC]" and
// "[HAND]" lines) and crystals taken (crystals of the scene that went while it ran).
class HandCombatWatch {
public:
    // After every frame.
    void AfterFrame(engine::World& world);
    // Once the frames are over: reads the log.
    void Collect(engine::World& world);

    int spellsThrown() const { return thrown; }
    int magicHits() const { return hits; }
    int punches() const { return punchCount; }
    int crystalsTaken() const { return taken; }

private:
    struct HandWatch {
        engine::Ref<engine::GameObject> charge;
        bool full = false;
    };

    void WatchHand(HandWatch& hand, engine::GameObject* charge, bool full);
    void WatchCrystals();

    engine::Ref<VRSpecialAttackManager> manager;
    std::vector<engine::Ref<VRCrystal>> crystals;
    int sceneHandle = 0;
    bool searched = false;
    HandWatch left, right;
    int thrown = 0;
    int hits = 0;
    int punchCount = 0;
    int taken = 0;
};

}  // namespace game
