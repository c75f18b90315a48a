#include "input/ControllerOffsetHelper.h"
