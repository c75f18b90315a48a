#include "hands/HandPoseDefinitions.h"
