#include "hands/FingerTipCollider.h"
