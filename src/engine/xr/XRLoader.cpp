/*
 * Counts the shut-down calls and carries them out: stopping acts on the layer's subsystems and
 * leaves the active flag alone, while deinitializing clears only that flag.
 */
#include "engine/xr/XRLoader.h"

#include "engine/xr/XRDevices.h"

namespace engine {

bool XRLoader::StopSubsystems() {
    ++stopCalls;
    std::vector<std::shared_ptr<XRInputSubsystem>> subsystems;
    devices.GetInputSubsystems(subsystems);
    for (const auto& subsystem : subsystems)
        subsystem->Stop();
    return true;
}

bool XRLoader::Deinitialize() {
    ++deinitCalls;
    isActive = false;
    return true;
}

}  // namespace engine
