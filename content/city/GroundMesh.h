#pragma once

#include <functional>

#include "content/city/CityLayout.h"
#include "content/city/CityMeshBuilder.h"

namespace content {

// Hands a finished piece of static geometry on (to be merged); called after each piece, so
// pieces stay about a block in size and the merged batches keep their culling.
using PieceDone = std::function<void(CityMeshBuilder&)>;

// The streets (carriageways with their markings, zebra crossings, stop lines, crossings),
// the raised blocks with sidewalks and kerbs, the grounds inside them (paving, parks with
// paths and ponds, squares with fountains), the belt, the promenade with its quay wall and
// railing, the water and the open land around the city.
void BuildGround(const CityLayout& city, CityMeshBuilder& mesh, const PieceDone& done);

// The stunt ramps (wedges with a striped edge), each its own piece.
void BuildRampMesh(CityMeshBuilder& mesh, const Ramp& ramp);

// The lamp posts along the kerbs, in the parks and on the promenade.
void BuildStreetLights(const CityLayout& city, CityMeshBuilder& mesh, const PieceDone& done);

}  // namespace content
