#pragma once

#include <memory>

#include "content/city/CityAtlas.h"
#include "content/city/CityLayout.h"
#include "platform/render/Material.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace content {

// The city's shared look: one lit material and one glowing material, both painted from the
// city atlas.
struct CityMaterials {
    std::shared_ptr<engine::Material> lit;
    std::shared_ptr<engine::Material> glow;
};

// The parts of BuildCity that make scene objects, each for one kind of thing.
void BuildPropObjects(engine::Runtime& runtime, CityLayout& city, const CityAtlas& atlas,
                      const CityMaterials& materials, engine::Transform* parent);
void BuildWayPointObjects(engine::Runtime& runtime, CityLayout& city);
void BuildNavigationSources(engine::Runtime& runtime, CityLayout& city, engine::Transform* parent);
void BuildMapPlane(engine::Runtime& runtime, CityLayout& city);

}  // namespace content
