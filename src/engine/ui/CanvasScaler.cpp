#include "engine/ui/CanvasScaler.h"
