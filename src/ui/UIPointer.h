#pragma once
#include "engine/Component.h"

namespace Torvik {

// A hand's UI pointer. For now only a marker the hand-model selection places on the hand; its
// line, cursor and UI events come with the world-space UI.
class UIPointer : public engine::Behaviour {};

}  // namespace Torvik
