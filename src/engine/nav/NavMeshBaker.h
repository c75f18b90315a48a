#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBakeBox.h"
#include "engine/nav/NavMeshBuildSettings.h"

class dtNavMesh;

namespace engine {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

// Turns bake boxes into a single-tile Detour nav mesh with Recast. Walkable boxes are
// rasterised as floors (their walkable faces by slope); obstacle boxes are rasterised as solid
// and their footprint is cleared before the agent radius erodes the floor, so agents keep clear
// of them.
class NavMeshBaker {
public:
    struct Result {
        DetourMeshPtr mesh;  // null when nothing walkable was baked
        int polygonCount = 0;
        std::string error;    // why the bake failed; empty on success or when there was nothing to bake
        std::string warning;  // a setting that was adjusted to make the bake possible
    };

    static Result Bake(const std::vector<NavBakeBox>& boxes, const NavMeshBuildSettings& settings);

    // Poly area used for walkable floors; a poly's flags are 1 << area, so area masks filter by it.
    static constexpr unsigned char kWalkableArea = 0;
};

}  // namespace engine
