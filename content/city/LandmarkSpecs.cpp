/*
 * Holds the default measurements of each landmark kind and turns a landmark's footprint and roof
 * height into stacked tiers. The planner takes the defaults, lays the city's own sizes over them,
 * sets the building's footprint and roof height, and only then asks for the tiers. Nothing is kept
 * between calls.
 */
#include "content/city/LandmarkSpecs.h"

#include <algorithm>

namespace content {

// Values follow the field order of LandmarkSpec, so the fields can't be reordered alone. The bank
// is 36 wide, 26 deep and 18 high, set back 3, with no back yard.
LandmarkSpec SpecOf(LandmarkKind kind) {
    switch (kind) {
        case LandmarkKind::Bank:
            return {36, 26, 18, 3, 0, BuildingStyle::Office, "BANK", "Bank"};
        case LandmarkKind::Shop:
            return {44, 28, 8, 7, 0, BuildingStyle::Shop, "MARKET", "Market"};
        case LandmarkKind::Jewellery:
            return {20, 16, 8, 0, 0, BuildingStyle::Shop, "JEWELLERY", "JewelleryShop"};
        case LandmarkKind::Gold:
            return {20, 16, 8, 0, 0, BuildingStyle::Shop, "GOLD", "GoldShop"};
        case LandmarkKind::Hospital:
            return {54, 28, 26, 13, 0, BuildingStyle::Modern, "HOSPITAL", "Hospital"};
        case LandmarkKind::President:
            return {
                58, 30, 18, 18, 0, BuildingStyle::Office, "PRESIDENT OFFICE", "PresidentOffice"};
        case LandmarkKind::Gangsters:
            return {16, 13, 7.5f, 10, 8, BuildingStyle::Brick, "", "GangstersHouse"};
        case LandmarkKind::Mafia:
            return {30, 30, 92, 4, 0, BuildingStyle::Glass, "MAFIA", "MafiaTower"};
        case LandmarkKind::School:
            return {46, 20, 12.5f, 4, 22, BuildingStyle::Brick, "SCHOOL", "School"};
        case LandmarkKind::Police:
            return {36, 22, 15, 8, 0, BuildingStyle::Office, "POLICE", "PoliceStation"};
        case LandmarkKind::Helipad:
            return {34, 34, 102, 5, 0, BuildingStyle::Glass, "", "HelipadTower"};
        case LandmarkKind::Count:
            break;
    }
    return {};
}

void ShapeLandmark(Building& b, LandmarkKind kind, const CityConfig& c) {
    const Rect& f = b.footprint;
    b.tiers.clear();
    switch (kind) {
        case LandmarkKind::President: {
            // The wings, and the higher middle under the dome.
            b.tiers.push_back({f, 0.0f, b.roofHeight});
            // A 58 wide front gives the full 18; a 40 wide one gives 14.
            const float w = std::min(18.0f, f.width() * 0.35f);
            const Rect middle{f.centerX() - w * 0.5f, f.minZ, f.centerX() + w * 0.5f, f.maxZ};
            b.tiers.push_back({middle, b.roofHeight, b.roofHeight + 6.0f});
            // Raised only after both tiers have used the old value: a roof of 18 gives wings up to
            // 18, a middle up to 24 and a height of 42.
            b.roofHeight += 6.0f;
            b.height = b.roofHeight + 18.0f;  // the dome and its flag
            return;
        }
        case LandmarkKind::Mafia:
        case LandmarkKind::Helipad: {
            const float podium = c.groundFloorHeight + 3.0f * c.floorHeight;
            b.tiers.push_back({f, 0.0f, podium});
            b.tiers.push_back({f.Inset(3.0f), podium, b.roofHeight});
            // With a roof at 92 the mafia tower's height is 108.
            b.height = b.roofHeight + (kind == LandmarkKind::Mafia ? 16.0f : 3.0f);
            return;
        }
        default:
            b.tiers.push_back({f, 0.0f, b.roofHeight});
            b.height = b.roofHeight + 1.5f;
            return;
    }
}

}  // namespace content
