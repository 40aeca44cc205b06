/*
 * Sorts the loops' points into one array ordered by ground cell, with a table of where each cell's
 * run starts, so a query walks only the cells its outer radius can reach. Build sets the origin
 * and the column and row counts that the cell functions clamp to, so it has to run before Query
 * finds anything. Height plays no part.
 */
#include "city/SpawnGrid.h"

#include <algorithm>
#include <cmath>

namespace game {

// With an origin of -100 and cells of 40, x = 30 gives 130 / 40 = 3.25, so column 3. Clamping
// sends positions beyond the edge to the border cells.
int SpawnGrid::CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - minX_) / cellSize_)), 0, columns_ - 1);
}

int SpawnGrid::CellZ(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - minZ_) / cellSize_)), 0, rows_ - 1);
}

void SpawnGrid::Build(const std::vector<std::vector<engine::Vector3>>& loops) {
    entries_.clear();
    float maxX = 0.0f, maxZ = 0.0f;
    bool first = true;
    for (size_t l = 0; l < loops.size(); ++l) {
        for (size_t i = 0; i < loops[l].size(); ++i) {
            const engine::Vector3& p = loops[l][i];
            // The first point seeds the bounds; starting from zero would stretch the grid to the
            // world's origin.
            if (first) {
                minX_ = maxX = p.x;
                minZ_ = maxZ = p.z;
                first = false;
            }
            minX_ = std::min(minX_, p.x);
            maxX = std::max(maxX, p.x);
            minZ_ = std::min(minZ_, p.z);
            maxZ = std::max(maxZ, p.z);
            entries_.push_back({p, static_cast<int>(l), static_cast<int>(i)});
        }
    }
    // The extra one gives the farthest point its own cell: a width of 80 with cells of 40 needs
    // columns 0 to 2.
    columns_ = std::max(1, static_cast<int>(std::floor((maxX - minX_) / cellSize_)) + 1);
    rows_ = std::max(1, static_cast<int>(std::floor((maxZ - minZ_) / cellSize_)) + 1);
    const auto cellOf = [this](const Entry& e) {
        return CellZ(e.position.z) * columns_ + CellX(e.position.x);
    };
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return cellOf(a) < cellOf(b); });
    // Counts go one slot ahead, so the running sum yields starts: cells holding 2, 0 and 3 entries
    // become 0, 2, 2, 5. An empty cell starts where it ends.
    cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
    for (const Entry& e : entries_) {
        ++cellStart_[static_cast<size_t>(cellOf(e)) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) {
        cellStart_[c] += cellStart_[c - 1];
    }
}

void SpawnGrid::Query(const engine::Vector3& centre, float minDistance, float maxDistance,
                      std::vector<Entry>& out) const {
    // Before the first Build there are no cells to index.
    if (entries_.empty() || !(maxDistance > 0.0f)) {
        return;
    }
    const int x0 = CellX(centre.x - maxDistance), x1 = CellX(centre.x + maxDistance);
    const int z0 = CellZ(centre.z - maxDistance), z1 = CellZ(centre.z + maxDistance);
    const float min2 = minDistance * minDistance, max2 = maxDistance * maxDistance;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const auto cell = static_cast<size_t>(z * columns_ + x);
            for (uint32_t e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
                const Entry& entry = entries_[e];
                const float dx = entry.position.x - centre.x, dz = entry.position.z - centre.z;
                const float d2 = dx * dx + dz * dz;
                if (d2 >= min2 && d2 <= max2) {
                    out.push_back(entry);
                }
            }
        }
    }
}

}  // namespace game
