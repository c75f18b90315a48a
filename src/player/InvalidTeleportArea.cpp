#include "player/InvalidTeleportArea.h"
