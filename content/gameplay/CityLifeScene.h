#pragma once

namespace content {

struct GamePlayBuild;

// The life of the gameplay scene's city, from content/data/citylife.json: the traffic pools
// in the director's "Traffic/cars1" and "Traffic/cars2" (traffic cars with a few gangster
// cars), the walkers on a sidewalk loop round every block and on the city's walking routes
// ("CityLife/Sidewalks", "CityLife/People"), the police helicopter ("CityLife/
// PoliceHelicopter"), armed guards at their places ("CityLife/Guards") and the red flash when
// the hero is hurt. "CityLife" carries the CityPopulation that keeps it all round the camera.
// Runs after the screen overlays are built (it wires the hurt flash to "BloodHit").
void BuildCityLife(GamePlayBuild& b);

}  // namespace content
