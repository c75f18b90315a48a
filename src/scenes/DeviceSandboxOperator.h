#pragma once
#include <string>

#include "scenes/SceneOperator.h"

namespace game {

// Watches "SceneDeviceSandbox" while its device script plays it: which controller model the right
// hand shows, what the right hand's pinch holds, and how far the flask's liquid sloshed.
class DeviceSandboxOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions& options) const override;
    void AfterFrame(engine::World& world) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

    const std::string& rightModel() const { return model; }
    const std::string& pinchHeld() const { return held; }
    float wobbleMax() const { return wobble; }
    float wobbleNow() const { return wobbleLast; }

private:
    std::string model = "none";
    std::string held = "nothing";
    float wobble = 0.0f;
    float wobbleLast = 0.0f;
};

}  // namespace game
