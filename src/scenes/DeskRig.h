#pragma once
#include <string_view>

namespace engine {
class World;
}

namespace Torvik {
class VREmulator;
}

namespace game {

struct PlayerRig;

// The parts of the rig for a desk without a headset: the desktop emulator with its keys and mouse,
// and under each controller anchor an offset helper over a model selector with three simple models,
// and a remote-grab preview marker.
//
// Desk keys (none of the game's own P, R, T, Y, 7 and 8): W A S D walk, the mouse looks once a left
// click has locked the cursor (Escape frees it), Space and Left Ctrl raise and lower the view, Q and
// E grip the left and right hand (the right mouse button grips the right one too), F and the left
// mouse button pull the left and right trigger, 1 and 3 rest the left and right thumb.
Torvik::VREmulator& AddDeskRig(engine::World& world, PlayerRig& rig);

// The desk keys as the program's help lists them, one line each.
std::string_view DeskKeysText();

}  // namespace game
