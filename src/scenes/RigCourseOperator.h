#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "scenes/HandRecord.h"
#include "scenes/SceneOperator.h"

namespace game {

// Watches "SceneRigCourse" while its device script plays it: how far the body walked (across the floor), the
// snap turns and teleports, what each hand took hold of, and how fast the thrown box left the hand.
class RigCourseOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions& options) const override;
    void AfterFrame(engine::World& world) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

    float walked() const { return walkedMetres; }
    int snapTurns() const { return turns; }
    int teleports() const { return teleportCount; }
    const HandRecord& left() const { return leftHand; }
    const HandRecord& right() const { return rightHand; }
    float throwSpeed() const { return thrownSpeed; }

private:
    bool started = false;
    engine::Vector3 lastRoot{0.0f};
    float lastYaw = 0.0f;
    float lastTeleportTime = 0.0f;
    float walkedMetres = 0.0f;
    int turns = 0;
    int teleportCount = 0;
    HandRecord leftHand, rightHand;
    float thrownSpeed = 0.0f;
};

}  // namespace game
