#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/WorldService.h"

namespace game {

class TrackedPoseFollower;

// Runs the enabled tracked-pose followers of a world at the start of each frame and before
// rendering, in the order they were enabled.
class TrackedPoseUpdates : public engine::WorldService {
public:
    void Add(TrackedPoseFollower& follower);
    void Remove(TrackedPoseFollower& follower);
    int followerCount() const { return static_cast<int>(followers.size()); }

    void OnFrameBegin() override;
    void OnBeforeRender() override;

private:
    void UpdateAll();

    std::vector<engine::Ref<TrackedPoseFollower>> followers;
};

}  // namespace game
