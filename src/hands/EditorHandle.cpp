#include "hands/EditorHandle.h"
