#pragma once

namespace engine {

// The agent the nav mesh is baked for, and the resolution of the bake.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.1f;     // horizontal voxel size
    float cellHeight = 0.1f;   // vertical voxel size
    int maxGridCells = 2048;   // per axis; a larger scene is baked with coarser cells
};

}  // namespace engine
