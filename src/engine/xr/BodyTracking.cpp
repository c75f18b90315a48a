#include "engine/xr/BodyTracking.h"
