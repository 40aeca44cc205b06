#pragma once

#include <string>

#include "content/city/CityConfig.h"
#include "content/city/CityLayout.h"

namespace content {

// The built-in size and look of each landmark kind; city.json may change the size and sign.
struct LandmarkSpec {
    float width = 30.0f;    // along its street
    float depth = 24.0f;    // into the block
    float height = 16.0f;   // the main roof
    float setback = 0.0f;   // forecourt, lawn or apron between the sidewalk and the front
    float backYard = 0.0f;  // kept free behind it
    BuildingStyle style = BuildingStyle::Office;
    std::string sign;
    std::string objectName;
};

LandmarkSpec SpecOf(LandmarkKind kind);

// Fills the tiers and the height of a landmark building whose footprint and roof height are
// set.
void ShapeLandmark(Building& b, LandmarkKind kind, const CityConfig& config);

}  // namespace content
