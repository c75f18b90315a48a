#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/WorldService.h"
#include "hands/HandPose.h"

namespace Torvik {

// The stored hand poses of the current world, looked up by name among the registered HandPose
// assets. A pose nobody registered is warned about once per world and then skipped quietly.
class HandPoseLibrary : public engine::WorldService {
public:
    // The pose, or null when none of that name is registered.
    static std::shared_ptr<HandPose> Load(const std::string& name);

private:
    std::set<std::string, std::less<>> missing;
};

}  // namespace Torvik
