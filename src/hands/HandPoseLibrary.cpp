#include "hands/HandPoseLibrary.h"

#include "engine/Resources.h"
#include "engine/World.h"

namespace Torvik {

std::shared_ptr<HandPose> HandPoseLibrary::Load(const std::string& name) {
    HandPoseLibrary& library = engine::World::Current().Service<HandPoseLibrary>();
    if (library.missing.count(name)) return nullptr;
    // The engine warns about an unknown name; remembering it keeps that to one line.
    auto pose = engine::Resources::LoadAsset<HandPose>(name);
    if (!pose) library.missing.insert(name);
    return pose;
}

}  // namespace Torvik
