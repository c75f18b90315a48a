#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/WorldService.h"
#include "engine/input/InputAction.h"

namespace engine {

class XRDevices;

// The action-based input system of one world. Actions it creates (or that are registered with it)
// read the bound device layer; at the start of each frame it latches their "performed" edges. It
// holds the actions weakly: whoever creates an action owns it.
class InputSystem : public WorldService {
public:
    InputSystem();
    explicit InputSystem(XRDevices& devices);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The device layer the actions read; until one is bound they read 0.
    void BindDevices(XRDevices& devices);
    const XRDevices* Devices() const;
    // The device layer and the world's keyboard and mouse (none without a world).
    InputSources Sources() const;

    // A new action (disabled, like every new action) with one binding when a path is given.
    std::shared_ptr<InputAction> CreateAction(std::string name, InputActionType type,
                                              std::string bindingPath = {});
    // Moves an action made elsewhere (an asset built in code) to this system.
    void Register(const std::shared_ptr<InputAction>& action);
    // Live actions registered with this system.
    std::size_t actionCount() const;

    // Latches the world's keyboard and mouse first, so keys pressed between frames count in this
    // frame whichever of the two services was made first.
    void OnFrameBegin() override;

private:
    void ForgetDeadActions();

    std::shared_ptr<InputSystem> self;
    mutable std::weak_ptr<XRDevices> devices;
    std::vector<std::weak_ptr<InputAction>> actions;
};

}  // namespace engine
