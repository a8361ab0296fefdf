#pragma once
// Builds a Detour navigation mesh from triangles with Recast (one tile covering everything).
#include <memory>
#include <string>

#include "platform/navigation/NavMeshBuildSettings.h"

class dtNavMesh;

namespace platform {

class NavMeshGeometry;

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

class NavMeshBuilder {
public:
    // The mesh, or nullptr with `error` saying what failed (no geometry, nothing walkable, a
    // Recast or Detour step that failed). Bad settings are replaced by defaults, with a log line.
    static DetourMeshPtr Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                               std::string& error);
    static NavMeshBuildSettings Checked(const NavMeshBuildSettings& settings);
};

}  // namespace platform
