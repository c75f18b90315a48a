#include "scenes/TrackedPoseUpdates.h"

#include <algorithm>

#include "scenes/TrackedPoseFollower.h"

namespace game {

void TrackedPoseUpdates::Add(TrackedPoseFollower& follower) {
    Remove(follower);
    followers.emplace_back(follower);
}

void TrackedPoseUpdates::Remove(TrackedPoseFollower& follower) {
    std::erase_if(followers,
                  [&](const engine::Ref<TrackedPoseFollower>& f) { return !f || f.get() == &follower; });
}

void TrackedPoseUpdates::OnFrameBegin() {
    UpdateAll();
}

void TrackedPoseUpdates::OnBeforeRender() {
    UpdateAll();
}

void TrackedPoseUpdates::UpdateAll() {
    // A copy: a follower may be switched off by what its move sets off.
    const auto current = followers;
    for (const auto& follower : current)
        if (follower) follower->UpdatePose();
}

}  // namespace game
