/*
 * Numbers objects from 1 upwards and clears their lifeline on destruction.
 */
#include "engine/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<Lifeline>()), instanceId(nextInstanceId++) {}

Object::~Object() { life->alive = false; }

}  // namespace engine
