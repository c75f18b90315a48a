#pragma once
#include "engine/Component.h"

namespace engine {

// The ears of the scene (on the head camera); positional sound is heard from its pose.
class AudioListener : public Component {};

}  // namespace engine
