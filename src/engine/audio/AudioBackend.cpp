#include "engine/audio/AudioBackend.h"
