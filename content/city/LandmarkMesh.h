#pragma once

#include "content/city/CityLayout.h"
#include "content/city/CityMeshBuilder.h"
#include "content/city/CityRandom.h"

namespace content {

// A landmark's building with what makes it recognisable: the bank's columns and gold sign,
// the hospital's red crosses and forecourt, the president's dome and flag, the run-down
// gangsters' house in its fenced yard, the dark mafia tower with its red crown, the school
// and its playground, the police station's light bar, the helipad with its H, the shops'
// fronts and signs. The grounds in front and behind (forecourts, lawns, yards) are included.
void BuildLandmark(CityMeshBuilder& mesh, const Building& b, const Landmark& l,
                   const CityLayout& city, CityRandom& rng);

}  // namespace content
