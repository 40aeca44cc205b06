#pragma once

#include <cstdint>
#include <string>

#include "platform/nav/DetourMeshPtr.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshGeometry;

// A built navigation mesh kept in a file, so a big scene builds its mesh once per machine and
// afterwards loads it. The file is named after a digest of everything the build reads (the
// geometry and the settings), so any change to either simply builds anew. A file that is
// damaged, cut short or of another version is ignored (and replaced by the next save).
class NavMeshCache {
public:
    // The digest of a build's input.
    static uint64_t Key(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    // "<directory>/navmesh-<key as 16 hex digits>.bin".
    static std::string PathFor(const std::string& directory, uint64_t key);

    // The mesh stored for key, or null (the file is missing, damaged or for another key).
    static DetourMeshPtr Load(const std::string& path, uint64_t key, NavMeshBuildStats& stats);
    // Stores the mesh (written beside and renamed into place, so a crash never leaves half a
    // file), and removes the directory's other navmesh files. False when it could not write.
    static bool Save(const std::string& directory, uint64_t key, const dtNavMesh& mesh);
};

}  // namespace engine
