#pragma once

#include <memory>

class dtNavMesh;

namespace engine {

// Owner of a Detour navigation mesh (freed with Detour's own allocator).
struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

}  // namespace engine
