/*
 * Reads the object a named grabber holds, turns changes of its name into a list of takes, and
 * formats such a list for display.
 */
#include "scenes/HandRecord.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace game {

void HandRecord::Watch(engine::World& world, const char* grabberName) {
    engine::GameObject* object = world.Find(grabberName);
    auto* grabber = object ? object->GetComponent<Torvik::Grabber>() : nullptr;
    const Torvik::Grabbable* held = grabber ? grabber->HeldGrabbable.get() : nullptr;
    const std::string now = held ? held->gameObject().name() : std::string();
    // Compared with the previous call's name, so a long hold counts once, while an empty hand in
    // between makes a second take of the same object count again.
    if (!now.empty() && now != holding) took.push_back(now);
    holding = now;
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + engine::EscapeForTerminal(name);
    return text.empty() ? "nothing" : text;
}

}  // namespace game
