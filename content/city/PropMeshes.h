#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/city/CityAtlas.h"
#include "content/city/CityLayout.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Vector3.h"

namespace content {

// One shared mesh per kind of street prop (billboards: one per advert), built in the prop's
// own frame (standing on its origin, facing +z), so every copy of a kind draws in one
// instanced batch. Slot 0 of each mesh is lit, slot 1 (when there is one) glows.
struct PropModel {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<int> slots;        // which material slot each sub-mesh uses (0 lit, 1 glow)
    engine::Vector3 colliderSize;  // a box around what one bumps into
    engine::Vector3 colliderCenter;
    float mass = 20.0f;
};

class PropMeshes {
public:
    static constexpr int kAdverts = 6;

    explicit PropMeshes(const CityAtlas& atlas);

    // The model of a kind; billboards take the advert's number (any integer).
    const PropModel& Model(PropKind kind, int advert = 0) const;

private:
    std::array<PropModel, kPropKindCount> models_;
    std::array<PropModel, kAdverts> adverts_;
};

}  // namespace content
