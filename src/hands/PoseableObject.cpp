#include "hands/PoseableObject.h"
