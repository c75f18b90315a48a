#include "ui/UIPointer.h"
