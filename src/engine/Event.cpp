/*
 * Keeps reset callbacks under rising numbers, so ResetAll runs them in order of registration.
 */
#include "engine/Event.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so static objects elsewhere can register during start-up.
std::map<int, StaticState::Reset>& Registry() {
    static std::map<int, StaticState::Reset> registry;
    return registry;
}
int nextRegistration = 1;
}  // namespace

int StaticState::Register(Reset reset) {
    int id = nextRegistration++;
    Registry().emplace(id, std::move(reset));
    return id;
}

void StaticState::Unregister(int id) { Registry().erase(id); }

void StaticState::ResetAll() {
    // Iterates over a copy, so a reset may register or unregister meanwhile.
    auto copy = Registry();
    for (auto& [id, reset] : copy) reset();
}

}  // namespace engine
