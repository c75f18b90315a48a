#pragma once
#include "engine/Component.h"

namespace Torvik {

// A marker component with no fields and no behaviour.
class HandPoseDefinitions : public engine::Behaviour {};

}  // namespace Torvik
