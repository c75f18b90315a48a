#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class AudioClip;
}

namespace Torvik {

// Plays an opening and a closing sound as a drawer's position value (a slider's change event)
// crosses two thresholds. Both start armed.
class DrawerSound : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> DrawerOpenSound;
    float DrawerOpenValue = 80.0f;
    std::shared_ptr<engine::AudioClip> DrawerCloseSound;
    float DrawerCloseValue = 20.0f;

    void OnDrawerUpdate(float value);

private:
    bool playedDrawerOpen = false;
    bool playedDrawerClose = false;
};

}  // namespace Torvik
