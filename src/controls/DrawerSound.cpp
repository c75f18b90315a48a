/*
 * With the default thresholds, a value falling through 80 plays the opening sound and one rising
 * through 20 plays the closing sound; each is armed again once the value is back beyond its own
 * threshold.
 */
#include "controls/DrawerSound.h"

#include "engine/Transform.h"
#include "input/VRUtils.h"

namespace Torvik {

void DrawerSound::OnDrawerUpdate(float value) {
    auto play = [&](const std::shared_ptr<engine::AudioClip>& clip) {
        VRUtils::Instance().PlaySpatialClipAt(clip, transform().position(), 1.0f, 1.0f, 0.0f);
    };
    if (value < DrawerOpenValue && !playedDrawerOpen && DrawerOpenSound) {
        play(DrawerOpenSound);
        playedDrawerOpen = true;
    }
    if (value > DrawerOpenValue) playedDrawerOpen = false;
    if (value > DrawerCloseValue && !playedDrawerClose && DrawerCloseSound) {
        play(DrawerCloseSound);
        playedDrawerClose = true;
    }
    if (value < DrawerCloseValue) playedDrawerClose = false;
}

}  // namespace Torvik
