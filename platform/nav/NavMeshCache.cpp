/*
 * Stores a finished Detour mesh in a binary file and restores it, so unchanged input can skip the
 * build. Key hashes what the build reads and PathFor turns that hash into a file name. Save writes
 * a header, the mesh parameters and then each tile behind its size; Load walks the same layout,
 * after checking the length, the header and the checksum in that order. The structures are written
 * as they lie in memory, so both sides have to change together.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/nav/NavMeshGeometry.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

constexpr uint32_t kMagic = 0x56414e47u;  // "GNAV" read on this machine's byte order
// Part of both the key and the header. Raise it when the file layout or the way tiles are built
// changes: the key covers the build's input, not its code, so old files would otherwise still
// match.
constexpr uint32_t kVersion = 1;
// 512 MiB. Load treats a larger file like a missing one.
constexpr size_t kMaxFileBytes = 512u << 20;

class Digest {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // Each byte is mixed into the running hash, so the order of the calls matters as much
            // as the data.
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the raw bytes, so T must have no padding or pointers; either would make equal
        // values hash differently.
        Bytes(&v, sizeof v);
    }
    template <class T>
    void Range(const std::vector<T>& v) {
        // The length goes in first so that neighbouring arrays cannot blur: {1, 2} then {3} hashes
        // other bytes than {1} then {2, 3}.
        Value(v.size());
        Bytes(v.data(), v.size() * sizeof(T));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

// The fields add up to 32 bytes, with reserved filling the last four so that no padding is written
// to the file.
struct Header {
    uint32_t magic;
    uint32_t version;
    uint64_t key;
    uint64_t checksum;  // of everything after the header
    uint32_t tiles;
    uint32_t reserved;
};

// Reads a whole file within the size cap.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file ends here through ec, so a first run gets no warning from Load.
    if (ec || size > kMaxFileBytes) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

}  // namespace

uint64_t NavMeshCache::Key(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    Digest d;
    d.Value(kVersion);
    d.Range(geometry.vertices());
    d.Range(geometry.triangles());
    d.Range(geometry.walkable());
    d.Value(geometry.obstacles().size());
    // The obstacle's bounds are left out because they follow from the outline and the height
    // range.
    for (const NavMeshObstacle& o : geometry.obstacles()) {
        d.Range(o.outline);
        d.Value(o.minY);
        d.Value(o.maxY);
    }
    // What shapes the mesh (the query settings do not).
    for (const float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                          s.agentMaxSlope, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                          s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError}) {
        d.Value(f);
    }
    d.Value(s.tileSize);
    return d.value();
}

std::string NavMeshCache::PathFor(const std::string& directory, uint64_t key) {
    char name[40];
    // The name takes 8 + 16 + 4 characters and a terminator, 29 of the 40 bytes. The cast matches
    // %llx, since uint64_t may be another type of the same width.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return (std::filesystem::path(directory) / name).string();
}

DetourMeshPtr NavMeshCache::Load(const std::string& path, uint64_t key, NavMeshBuildStats& stats) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<unsigned char> file;
    if (!ReadFile(path, file)) {
        return nullptr;
    }
    // Returns nullptr so that a failed check can log and leave Load in one statement.
    auto refuse = [&](const char* why) {
        Log::Warning("NAV", "navigation cache " + path + " ignored: " + why);
        return nullptr;
    };
    if (file.size() < sizeof(Header) + sizeof(dtNavMeshParams)) {
        return refuse("too short");
    }
    Header h;
    // Copied out because the byte buffer promises no alignment for the structure.
    std::memcpy(&h, file.data(), sizeof h);
    if (h.magic != kMagic || h.version != kVersion || h.key != key) {
        return refuse("another version or input");
    }
    Digest check;
    check.Bytes(file.data() + sizeof h, file.size() - sizeof h);
    // Comes before any stored size is used. The header lies outside the checksum, and with it the
    // tile count, so the loop below still checks each read against the file's end.
    if (check.value() != h.checksum) {
        return refuse("damaged");
    }
    size_t at = sizeof h;
    dtNavMeshParams params;
    std::memcpy(&params, file.data() + at, sizeof params);
    at += sizeof params;
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (mesh == nullptr || dtStatusFailed(mesh->init(&params))) {
        return refuse("its parameters are refused");
    }
    // Just tiles, polygons and milliseconds are filled for a loaded mesh; the grid size and thread
    // count stay 0.
    stats = {};
    for (uint32_t t = 0; t < h.tiles; ++t) {
        uint32_t size = 0;
        if (at + sizeof size > file.size()) {
            return refuse("cut short");
        }
        std::memcpy(&size, file.data() + at, sizeof size);
        at += sizeof size;
        // A tile must at least hold its Detour header, from which polyCount is read below.
        if (size < sizeof(dtMeshHeader) || at + size > file.size()) {
            return refuse("cut short");
        }
        // Has to come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it with
        // Detour's matching free.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, file.data() + at, size);
        at += size;
        dtTileRef ref = 0;
        if (dtStatusFailed(
                mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, &ref))) {
            // A refused tile still belongs to this function, while the tiles added before it go
            // with the mesh.
            dtFree(data);
            return refuse("a tile is refused");
        }
        stats.tiles++;
        // The mesh keeps this same buffer, so data can still be read after addTile.
        stats.polygons += reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
    }
    stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return stats.polygons > 0 ? std::move(mesh) : nullptr;
}

bool NavMeshCache::Save(const std::string& directory, uint64_t key, const dtNavMesh& mesh) {
    std::vector<unsigned char> body;
    auto append = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        body.insert(body.end(), b, b + n);
    };
    // Saved whole, so that init in Load splits references between tile and polygon bits exactly as
    // before.
    const dtNavMeshParams* params = mesh.getParams();
    append(params, sizeof *params);
    uint32_t tiles = 0;
    // In slot order, which is the order the tiles were added: loading adds them the same way,
    // so polygon references come out the same.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr || tile->dataSize <= 0) {
            continue;
        }
        const auto size = static_cast<uint32_t>(tile->dataSize);
        append(&size, sizeof size);
        append(tile->data, size);
        ++tiles;
    }
    Digest check;
    check.Bytes(body.data(), body.size());
    // The body is gathered in memory first because the header, which precedes it in the file,
    // needs its checksum and tile count.
    const Header h{kMagic, kVersion, key, check.value(), tiles, 0};

    std::error_code ec;
    // An error here is not reported separately: without the directory the stream below fails to
    // open.
    std::filesystem::create_directories(directory, ec);
    const std::string path = PathFor(directory, key);
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename, which Windows would refuse on a
        // file still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(body.data()),
                  static_cast<std::streamsize>(body.size()));
        if (!out) {
            Log::Warning("NAV", "navigation cache " + temporary + " could not be written");
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Warning("NAV", "navigation cache " + path + " could not be written: " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Meshes of older inputs are of no more use.
    std::vector<std::filesystem::path> stale;
    // Paths are collected first and removed afterwards, so the directory does not change while it
    // is walked. The prefix also matches leftover .tmp files. A directory thus holds one mesh, and
    // two scenes sharing it would keep evicting each other's file.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("navmesh-", 0) == 0 && entry.path() != std::filesystem::path(path)) {
            stale.push_back(entry.path());
        }
    }
    for (const auto& p : stale) {
        std::filesystem::remove(p, ec);
    }
    return true;
}

}  // namespace engine
