#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionData.h"

namespace content {

struct CityLayout;

// Where the copies of a repeated spawn go (the coins of a street, a ramp's jump, the fires of
// a building), from its "pattern" and its own spot. Each pose faces along the pattern.
//
//   {"kind": "line", "to": SPOT, "count": N | "spacing": M}
//       from the spawn's spot to `to`, both ends included (default spacing 4 m)
//   {"kind": "lane", "from": SPOT, "to": SPOT, "lane": 0, "spacing": 6, "margin": 8}
//       down the street between two places (crossings), in lane `lane` (0 by the kerb) of
//       the traffic going from `from` to `to`, leaving `margin` clear at both ends
//   {"kind": "ramp", "onRamp": 3, "inAir": 6, "reach": 16, "rise": 2.5}
//       the spawn's place is a ramp ("ramp.N"): up its surface, then through the air over
//       the jump, `reach` beyond the top edge and `rise` above it at the highest
//   {"kind": "arch", "length": 12, "height": 3, "count": 7}
//       an arch ahead of the spot, `height` above the ground at its middle
//   {"kind": "arc", "radius": 6, "from": -90, "to": 90, "count": 7}
//       round the spot at `radius`, angles in degrees from its facing (clockwise seen from
//       above), both ends included
//   {"kind": "floors", "building": "fire.2", "floors": [2, 3, 4]}
//       one at each floor's window ("fire.2.floor.3"), the spawn's offset and heading in
//       each floor's frame
//
// `height` (metres, default 0) lifts every point of line, lane and arc. Null or an unknown
// kind (logged): the spawn's spot alone. Counts are capped at 200.
std::vector<MissionPose> PatternPoses(const CityLayout* city, const MissionSpot& spot,
                                      const nlohmann::json& pattern, const std::string& where);

}  // namespace content
