#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// What one hand of the player rig took hold of during a scripted run.
struct HandRecord {
    std::string holding;            // this frame
    std::vector<std::string> took;  // every object it took hold of, in order

    // Reads the hand whose grabber object is named grabberName.
    void Watch(engine::World& world, const char* grabberName);
};

// The names joined with ", ", escaped for the terminal; "nothing" for none.
std::string JoinedNames(const std::vector<std::string>& names);

}  // namespace game
