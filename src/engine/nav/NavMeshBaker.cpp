/*
 * Bakes oriented boxes into one Detour tile, or gives back an empty result when they leave no
 * floor to stand on. The boxes become triangles with one area value each, the bounds of the
 * walkable boxes fix the voxel grid, Recast turns the triangles into a polygon mesh and a detail
 * mesh, and these are packed for Detour. Each stage needs the output of the one before, and a
 * failing stage stops the bake with a message in the result. One rcConfig carries the grid through
 * the later stages, and no state is kept between bakes.
 */
#include "engine/nav/NavMeshBaker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace engine {

// Defined here because the header only forward-declares dtNavMesh. The mesh comes from
// dtAllocNavMesh, so it must go back through Detour's own free function, not through delete.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

using HeightfieldPtr = std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)>;
using ContoursPtr = std::unique_ptr<rcContourSet, decltype(&rcFreeContourSet)>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, decltype(&rcFreePolyMesh)>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)>;

// Detour takes at most DT_VERTS_PER_POLYGON (6) vertices per polygon, so a larger value here would
// make dtCreateNavMeshData fail.
constexpr int kMaxVertsPerPoly = 6;
// Region limits are areas counted in cells, so their size in metres follows the cell size: with
// 0.1 m cells, 64 cells are 0.64 square metres and 400 cells are 4.
constexpr float kMinRegionCells = 8.0f * 8.0f;
constexpr float kMergeRegionCells = 20.0f * 20.0f;
constexpr float kMaxEdgeLength = 12.0f;  // metres
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kFloorLift = 0.5f;  // cells a rasterised floor rises on average

// Flat arrays in Recast's layout: three floats per vertex, three indices per triangle, one area
// byte per triangle. The bounds mean something only once hasWalkable is true, and they cover
// walkable boxes alone.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    bool hasWalkable = false;
};

// The bits of the index choose the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary
// 101) is therefore (+x, -y, +z) before rotation. AddBoxTriangles builds its faces from this
// numbering, so the two must change together.
std::array<Vector3, 8> Corners(const NavBakeBox& box) {
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        Vector3 local((i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                      (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                      (i & 4) ? box.halfExtents.z : -box.halfExtents.z);
        out[i] = box.center + box.rotation * local;
    }
    return out;
}

void GrowBounds(Geometry& geo, const std::array<Vector3, 8>& corners, bool first) {
    for (size_t i = 0; i < corners.size(); ++i)
        for (int a = 0; a < 3; ++a) {
            // The first corner of the first walkable box replaces the zero bounds. Otherwise the
            // origin would be part of the grid even for a scene far away from it.
            if (first && i == 0) {
                geo.bmin[a] = geo.bmax[a] = corners[i][a];
                continue;
            }
            geo.bmin[a] = std::min(geo.bmin[a], corners[i][a]);
            geo.bmax[a] = std::max(geo.bmax[a], corners[i][a]);
        }
}

// Twelve triangles, each wound so that its normal points out of the box: Recast judges a
// triangle walkable by the slope of that normal.
void AddBoxTriangles(Geometry& geo, const NavBakeBox& box, const std::array<Vector3, 8>& corners) {
    // Triangle indices count vertices from the start of the shared array, so each box adds its own
    // offset: 0 for the first box, 8 for the second.
    int base = static_cast<int>(geo.verts.size() / 3);
    for (const Vector3& c : corners)
        geo.verts.insert(geo.verts.end(), {c.x, c.y, c.z});
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            int quad[4];
            const int cycle[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                quad[k] = (side << axis) | (cycle[k][0] << b) | (cycle[k][1] << c);
            Vector3 outward(0.0f);
            outward[axis] = side ? 1.0f : -1.0f;
            // The corners are already in world space, so the reference direction has to be rotated
            // too before the two are compared.
            outward = box.rotation * outward;
            Vector3 n = Cross(corners[quad[1]] - corners[quad[0]], corners[quad[2]] - corners[quad[0]]);
            // Swapping the second and fourth corners reverses the winding but keeps the same face.
            // Side 0 of axis 0 starts as 0, 2, 6, 4 with its normal along +x, and becomes 0, 4, 6,
            // 2 with its normal along -x.
            if (Dot(n, outward) < 0.0f) std::swap(quad[1], quad[3]);
            geo.tris.insert(geo.tris.end(), {base + quad[0], base + quad[1], base + quad[2]});
            geo.tris.insert(geo.tris.end(), {base + quad[0], base + quad[2], base + quad[3]});
        }
    }
}

Geometry Triangulate(rcContext& ctx, const std::vector<NavBakeBox>& boxes, float walkableSlope) {
    Geometry geo;
    for (const NavBakeBox& box : boxes) {
        auto corners = Corners(box);
        size_t firstTri = geo.tris.size() / 3;
        AddBoxTriangles(geo, box, corners);
        size_t triCount = geo.tris.size() / 3 - firstTri;
        // Every new triangle starts as unwalkable, also those of obstacles, so areas keeps one
        // entry per triangle. An obstacle stops here and still takes part in rasterisation as
        // solid matter.
        geo.areas.resize(geo.tris.size() / 3, RC_NULL_AREA);
        if (!box.walkable) continue;
        // The triangle and area pointers start at this box, while the vertex array is passed whole
        // because the indices refer to all of it. Recast changes just the triangles that are flat
        // enough; the sides and underside of a level floor keep RC_NULL_AREA.
        rcMarkWalkableTriangles(&ctx, walkableSlope, geo.verts.data(), static_cast<int>(geo.verts.size() / 3),
                                geo.tris.data() + firstTri * 3, static_cast<int>(triCount),
                                geo.areas.data() + firstTri);
        // Obstacles do not widen the bounds, so one far from any floor costs no grid cells;
        // rasterisation clips what lies outside.
        GrowBounds(geo, corners, !geo.hasWalkable);
        geo.hasWalkable = true;
    }
    return geo;
}

// Comparisons alone would let infinity through, hence the finite tests. Both cell sizes are later
// used as divisors and must be above zero.
bool IsUsable(const NavMeshBuildSettings& s) {
    auto finite = [](float v) { return std::isfinite(v); };
    return finite(s.agentRadius) && s.agentRadius >= 0.0f && finite(s.agentHeight) && s.agentHeight > 0.0f &&
           finite(s.agentClimb) && s.agentClimb >= 0.0f && finite(s.agentSlope) && s.agentSlope >= 0.0f &&
           s.agentSlope < 90.0f && finite(s.cellSize) && s.cellSize > 0.0f && finite(s.cellHeight) &&
           s.cellHeight > 0.0f && s.maxGridCells >= 16;
}

rcConfig MakeConfig(const Geometry& geo, const NavMeshBuildSettings& s, std::string& warning) {
    rcConfig cfg{};
    rcVcopy(cfg.bmin, geo.bmin);
    rcVcopy(cfg.bmax, geo.bmax);
    // Headroom above the highest floor, so that an obstacle hanging lower than the agent's height
    // is still inside the grid and blocks the floor below it.
    cfg.bmax[1] += s.agentHeight;
    float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    cfg.cs = s.cellSize;
    // Cells grow until the longer horizontal side fits. With the default limit of 2048, a side of
    // 409.6 m at 0.1 m would need 4096 cells, so the cell size becomes 0.2 m. This must be settled
    // before the values below are divided by cfg.cs.
    if (extent / cfg.cs > static_cast<float>(s.maxGridCells)) {
        cfg.cs = extent / static_cast<float>(s.maxGridCells);
        warning = "NavMesh: the scene is too large for a cell size of " + std::to_string(s.cellSize) +
                  " m; baked with " + std::to_string(cfg.cs) + " m cells";
    }
    cfg.ch = s.cellHeight;
    // Floors usually sit on whole multiples of the cell height; half a cell down keeps float noise
    // from rounding them a whole cell up.
    cfg.bmin[1] -= 0.5f * cfg.ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so voxels never grant the agent more than
    // the settings do. The defaults give 20, 4 and 5 cells; at a cell size of 0.2 m the radius of
    // 0.5 m becomes 3 cells, or 0.6 m. Recast needs a height of at least 3 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = static_cast<int>(kMinRegionCells);
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionCells);
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The 2D convex hull (x, z) of a box's corners, as Recast's (x, y, z) polygon.
std::vector<float> Footprint(const std::array<Vector3, 8>& corners) {
    // Monotone chain: the points are sorted by x then z, one pass builds the lower side of the
    // hull and a second pass back builds the upper side.
    std::vector<Vector2> pts;
    for (const Vector3& c : corners)
        pts.emplace_back(c.x, c.z);
    std::sort(pts.begin(), pts.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Popping on zero as well drops collinear and repeated points. An upright box projects its
        // eight corners onto four places, two on each, and ends up with four hull points.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    // The limit keeps the way back from popping points of the finished lower side.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    // The second pass ends on the point the first one began with, so the last entry is a repeat.
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<float> out;
    for (const Vector2& p : hull)
        out.insert(out.end(), {p.x, 0.0f, p.y});
    return out;
}

// Clears the floor under and just below every obstacle before erosion, so that even a flat
// obstacle within climbing height is not walked over and agents keep their radius from it.
void CarveObstacles(rcContext& ctx, const std::vector<NavBakeBox>& boxes, const rcConfig& cfg,
                    rcCompactHeightfield& chf) {
    for (const NavBakeBox& box : boxes) {
        if (box.walkable) continue;
        auto corners = Corners(box);
        float ymin = corners[0].y, ymax = corners[0].y;
        for (const Vector3& c : corners)
            ymin = std::min(ymin, c.y), ymax = std::max(ymax, c.y);
        std::vector<float> poly = Footprint(corners);
        // Fewer than three points (nine floats) enclose no area, as with a box that has no width
        // seen from above.
        if (poly.size() < 9) continue;
        // The range reaches one climb below the obstacle and one cell above it. With 0.1 m cells
        // and a climb of 4, a slab from y = 0 to 0.05 clears floor surfaces between about -0.4 and
        // 0.15.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3),
                             ymin - static_cast<float>(cfg.walkableClimb) * cfg.ch, ymax + cfg.ch,
                             RC_NULL_AREA, chf);
    }
}

struct PolyMeshes {
    PolyMeshPtr poly{nullptr, rcFreePolyMesh};
    DetailPtr detail{nullptr, rcFreePolyMeshDetail};
};

bool BuildPolyMeshes(rcContext& ctx, const Geometry& geo, const std::vector<NavBakeBox>& boxes, rcConfig& cfg,
                     PolyMeshes& out, std::string& error) {
    HeightfieldPtr solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return false;
    }
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), static_cast<int>(geo.verts.size() / 3), geo.tris.data(),
                              geo.areas.data(), static_cast<int>(geo.areas.size()), *solid,
                              cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return false;
    }
    // This filter can make an unwalkable top walkable when it is within climbing height of the
    // floor beside it. It runs before the other two, which then remove ledges and places without
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not build the compact height field";
        return false;
    }
    // The compact field holds its own data, so the voxel columns can be freed before the next
    // stages allocate.
    solid.reset();
    // Carving has to follow the filters, which may have opened the top of a low obstacle, and come
    // before erosion, which widens the hole by the agent's radius.
    CarveObstacles(ctx, boxes, cfg, *chf);
    // rcBuildRegions grows its regions from the distance field, so the order is fixed. The border
    // size is 0 because there is one tile with no neighbours.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the regions";
        return false;
    }
    ContoursPtr contours(rcAllocContourSet(), rcFreeContourSet);
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours,
                                      RC_CONTOUR_TESS_WALL_EDGES)) {
        error = "could not build the contours";
        return false;
    }
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly)) {
        error = "could not build the polygon mesh";
        return false;
    }
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail)) {
        error = "could not build the detail mesh";
        return false;
    }
    return true;
}

DetourMeshPtr CreateDetourMesh(rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                               const NavMeshBuildSettings& s, std::string& error) {
    // Vertex indices are 16 bits wide and 0xffff marks an unused slot in a polygon. Testing it
    // here gives a clearer message than the general failure of dtCreateNavMeshData.
    if (pmesh.nverts >= 0xffff) {
        error = "the mesh has too many vertices for one tile";
        return nullptr;
    }
    // Recast rounds a floor up to the cell above it, and lifts the detail surface by one more cell:
    // both come off again, so that the mesh lies on the floor within half a cell.
    for (int i = 0; i < dmesh.nverts; ++i)
        dmesh.verts[i * 3 + 1] -= kFloorLift * cfg.ch + cfg.ch;
    for (int i = 0; i < pmesh.npolys; ++i) {
        // RC_WALKABLE_AREA is 63, too large for the shift on the next line, so the area is mapped
        // first. Area 0 then gives flag 1.
        if (pmesh.areas[i] == RC_WALKABLE_AREA) pmesh.areas[i] = NavMeshBaker::kWalkableArea;
        pmesh.flags[i] = static_cast<unsigned short>(1u << pmesh.areas[i]);
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    // Polygon vertices are stored as whole cells above bmin, so lowering the origin by half a cell
    // lowers them all. The detail vertices are absolute positions and were moved one by one above.
    params.bmin[1] -= kFloorLift * cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not create the Detour mesh data";
        return nullptr;
    }
    DetourMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. Until then it still
    // belongs to this function, which frees it on failure.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not initialise the Detour mesh";
        return nullptr;
    }
    return mesh;
}

}  // namespace

// An empty mesh has two meanings: with an error text a stage failed, without one there was nothing
// to walk on. A warning may accompany a good mesh.
NavMeshBaker::Result NavMeshBaker::Bake(const std::vector<NavBakeBox>& boxes,
                                        const NavMeshBuildSettings& settings) {
    Result result;
    NavMeshBuildSettings s = settings;
    if (!IsUsable(s)) {
        // One bad value replaces the whole set, so the bake never mixes custom and default
        // settings.
        s = NavMeshBuildSettings{};
        result.warning = "NavMesh: the bake settings are out of range; baked with the defaults";
    }
    rcContext ctx(false);
    Geometry geo = Triangulate(ctx, boxes, s.agentSlope);
    if (!geo.hasWalkable) return result;

    std::string coarser;
    rcConfig cfg = MakeConfig(geo, s, coarser);
    if (!coarser.empty()) result.warning = coarser;
    PolyMeshes meshes;
    if (!BuildPolyMeshes(ctx, geo, boxes, cfg, meshes, result.error)) return result;
    // Erosion and carving can use up the whole floor, for example one narrower than the agent.
    // That counts as nothing to bake, not as an error.
    if (meshes.poly->npolys == 0) return result;
    result.mesh = CreateDetourMesh(*meshes.poly, *meshes.detail, cfg, s, result.error);
    if (result.mesh) result.polygonCount = meshes.poly->npolys;
    return result;
}

}  // namespace engine
