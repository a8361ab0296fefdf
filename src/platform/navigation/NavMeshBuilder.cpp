/*
 * Turns collision triangles into a single-tile Detour navigation mesh by way of Recast. Settings
 * are checked, converted to cell units and used to voxelise the geometry; the walkable cells are
 * then filtered, shrunk by the agent's radius, split into regions and traced into polygons. The
 * stages must run in this order, since they consume earlier results. A failing stage fills the
 * error text and returns null, while the smart pointers release the intermediate data.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

#include "platform/navigation/NavMeshGeometry.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// Detour refuses polygons with more vertices than its DT_VERTS_PER_POLYGON, which is 6, so raising
// this alone makes the build fail.
constexpr int VERTS_PER_POLY = 6;
constexpr unsigned short WALKABLE_FLAG = 1;

// Recast objects come from its own allocator and must go back through the matching free function;
// the overloads let one deleter pick it by type.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Replaces a bad value with the fallback instead of clamping it to the nearest limit. NaN and
// infinity count as out of range.
float Setting(float value, float fallback, float lo, float hi, const char* name) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    DebugLog::Log(std::string("Navigation surface setting ") + name + " = " + std::to_string(value) +
                  " is out of range; using " + std::to_string(fallback));
    return fallback;
}

// Expects checked settings, because it divides by both cell sizes.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavMeshGeometry& geometry) {
    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.MaxSlope;
    // Rounding favours caution: height and radius go up, climb goes down. A radius of 0.25 with
    // 0.1 cells becomes 3 cells, and a climb of 0.32 with 0.05 cells becomes 6.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.MaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells, hence the squared cell size: 0.5 square units at 0.1 per cell is
    // about 50 cells.
    cfg.minRegionArea = static_cast<int>(s.MinRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(4.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = VERTS_PER_POLY;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    Vector3 lo, hi;
    geometry.Bounds(lo, hi);
    // Room above the highest floor for the agent, and a little around everything.
    const Vector3 pad{cfg.cs * 2, cfg.ch * 2, cfg.cs * 2};
    lo -= pad;
    hi += pad + Vector3{0, s.AgentHeight, 0};
    // Passing the address of x relies on x, y and z lying next to each other as three floats.
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

// Defined here, where the Detour headers are included, and uses Detour's own free function to
// match dtAllocNavMesh.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// Fallbacks come from a default-constructed settings object, so changing a default there changes
// them here too. The positive lower limits on the cell sizes keep later divisions away from zero.
NavMeshBuildSettings NavMeshBuilder::Checked(const NavMeshBuildSettings& s) {
    const NavMeshBuildSettings d;
    NavMeshBuildSettings out;
    out.AgentRadius = Setting(s.AgentRadius, d.AgentRadius, 0.0f, 100.0f, "AgentRadius");
    out.AgentHeight = Setting(s.AgentHeight, d.AgentHeight, 0.01f, 100.0f, "AgentHeight");
    out.MaxClimb = Setting(s.MaxClimb, d.MaxClimb, 0.0f, 100.0f, "MaxClimb");
    out.MaxSlope = Setting(s.MaxSlope, d.MaxSlope, 0.0f, 89.0f, "MaxSlope");
    out.CellSize = Setting(s.CellSize, d.CellSize, 0.01f, 10.0f, "CellSize");
    out.CellHeight = Setting(s.CellHeight, d.CellHeight, 0.01f, 10.0f, "CellHeight");
    out.MinRegionArea = Setting(s.MinRegionArea, d.MinRegionArea, 0.0f, 1e6f, "MinRegionArea");
    return out;
}

DetourMeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& requested,
                                    std::string& error) {
    if (geometry.Empty()) {
        error = "no solid colliders or sources under the surface";
        return nullptr;
    }
    const NavMeshBuildSettings settings = Checked(requested);
    rcConfig cfg = MakeConfig(settings, geometry);
    // Checked before the grid is allocated. At 0.1 units per cell the limit is a square of roughly
    // 409 units a side; larger areas need larger cells.
    constexpr long MAX_CELLS = 4096L * 4096L;
    if (static_cast<long>(cfg.width) * cfg.height > MAX_CELLS) {
        error = "the area is too large for the cell size (" + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells)";
        return nullptr;
    }
    rcContext ctx(false);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not make the heightfield";
        return nullptr;
    }
    // Triangles start as not walkable, and the marking below changes those within the slope limit.
    // Steep ones are still rasterised, so walls go on blocking the way.
    std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.Vertices(), geometry.VertexCount(),
                            geometry.Indices(), geometry.TriangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.Vertices(), geometry.VertexCount(), geometry.Indices(),
                              areas.data(), geometry.TriangleCount(), *solid, cfg.walkableClimb)) {
        error = "could not rasterise the triangles";
        return nullptr;
    }
    // This filter first lets low steps such as kerbs be walked over. It has to precede the ledge
    // filter, whose decisions it would otherwise override. The last filter removes floor without
    // enough headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The chain stops at the first failure. Erosion comes before the regions so that a path for a
    // point keeps the agent's radius clear of walls, and the region step reads the distance field
    // built just before it.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not partition the walkable area";
        return nullptr;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !poly || !detail ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "could not build the polygons";
        return nullptr;
    }
    if (poly->npolys == 0) {
        error = "nothing is walkable (floors too steep, too small or without headroom)";
        return nullptr;
    }
    // Detour's default query filter passes over polygons without a matching flag, so walkable ones
    // need a nonzero flag to be found.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? WALKABLE_FLAG : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg. The polygon vertices are in
    // cells, which is why the bounds and cell sizes are passed along as well.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.MaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding-volume tree speeds up finding polygons near a point.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "Detour refused the polygons (too many vertices for one tile?)";
        return nullptr;
    }
    DetourMeshPtr mesh(dtAllocNavMesh());
    // On success the flag hands the data block to the mesh, which frees it with the tile. On
    // failure the block still belongs to this function, hence the dtFree.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not load the navigation mesh";
        return nullptr;
    }
    return mesh;
}

}  // namespace platform
