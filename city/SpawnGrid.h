#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace game {

// The points of the city's loops (traffic rings, sidewalk loops) sorted into square cells on
// the ground, so finding the points at some distance from the player looks at the cells
// around it instead of every point of the city: the cost stays the same as the city grows.
class SpawnGrid {
public:
    struct Entry {
        engine::Vector3 position;
        int loop = 0;
        int index = 0;
    };

    explicit SpawnGrid(float cellSize = 40.0f) : cellSize_(cellSize) {}

    // Sorts every point of every loop in (loop, index order).
    void Build(const std::vector<std::vector<engine::Vector3>>& loops);
    // The points between minDistance and maxDistance of centre on the flat, appended to out
    // (which the caller keeps and clears).
    void Query(const engine::Vector3& centre, float minDistance, float maxDistance,
               std::vector<Entry>& out) const;
    size_t size() const { return entries_.size(); }

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float cellSize_;
    float minX_ = 0.0f, minZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<Entry> entries_;       // sorted by cell
    std::vector<uint32_t> cellStart_;  // first entry of each cell; one past the end last
};

}  // namespace game
