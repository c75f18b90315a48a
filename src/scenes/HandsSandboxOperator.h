#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "scenes/SceneOperator.h"

namespace engine {
class GameObject;
}

namespace game {

// Watches "SceneHandsSandbox" while its device script plays: what the right hand took, the hand
// models shown, the poses saved and how far the stepping avatar walked.
class HandsSandboxOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions& options) const override;
    void AfterFrame(engine::World& world) override;
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    std::vector<std::string> grabbed;
    std::vector<int> models;
    int posesSaved = 0;
    int framesLeftHidden = 0;
    int frames = 0;
    float footTravel = 0.0f;
    bool watched = false;
    float footStart = 0.0f;
    // Found once: searches pass by hidden objects.
    engine::Ref<engine::GameObject> leftModels;
};

}  // namespace game
