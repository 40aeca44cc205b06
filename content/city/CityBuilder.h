#pragma once

#include <string_view>

#include "content/city/CityLayout.h"

namespace engine {
class Runtime;
}

namespace content {

struct CityBuildOptions {
    // Also set the sky, fog and ambient light and add the sun ("Sun", a directional light
    // with soft shadows), for a late-afternoon look.
    bool sunAndSky = true;
};

// Builds the city described by city.json (its text; the caller reads it with
// DataFile("city.json")) into the scene being built, and returns its layout with the scene
// objects filled in. Bad or missing data builds the default city, with "CITY" log lines.
//
// What it makes:
//   "City"                  the static city; its meshes are merged into "Combined Mesh"
//                           children, one per material and cell of cellSize metres
//     "Ground"              colliders of the ground, the raised blocks and the fountains
//     "Buildings/<name>"    one object per building, tagged "FreeClimb" on layer
//                           RopeInteraction, a BoxCollider and a blocking NavMeshSource per tier
//     "StreetLights"        the lamp posts' colliders
//     "Ramps/Ramp<N>"       the stunt ramps (MeshCollider)
//     "Waterfront"          the railing's collider and "Water" (trigger, tag and layer Water)
//     "Props/<kind name>"   movable props, tagged "Props" ("BigBoards" for billboards), each
//                           with a MeshRenderer, a BoxCollider and a kinematic Rigidbody
//     "Navigation"          the walkable surfaces as one NavMeshSource
//     "Bounds"              invisible walls round the land
//   "WayPoints/Ring<N>/Point<K>", "WayPoints/Route<N>/Point<K>"   the points, in order, each
//                           facing the next; ring points also carry a TrafficNode leading on
//   "MapPlane"              the map picture far below, layer MapPlane, with a BoxCollider
//   "Sun"                   (with sunAndSky)
// The gameplay cameras must leave the MapPlane layer out of their culling mask.
CityLayout BuildCity(engine::Runtime& runtime, std::string_view json,
                     const CityBuildOptions& options = {});

// The sky, fog and sun of the city (what BuildCity does with sunAndSky).
void ApplyCityLook(engine::Runtime& runtime);

}  // namespace content
