#include "engine/audio/AudioListener.h"
