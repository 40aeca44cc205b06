/*
 * Turns a planned building into geometry in the shared mesh builder. BuildRegularBuilding picks
 * the facades and colours once, then gives each tier its walls, cornice, roof and parapet, and
 * RoofThings furnishes the last tier. The rectangle helpers work in world coordinates and keep no
 * state. The random choices come from the caller's CityRandom, so adding, removing or reordering a
 * draw changes what follows in that building.
 */
#include "content/city/BuildingMesh.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Vector3;

// Adds a draw to the first enum value of the style's family, so the members of a family must stay
// side by side in Facade: GlassBlue plus 2 is GlassDark. The upper limits match the family sizes,
// four for glass and modern, three for office and brick.
Facade FacadeFor(BuildingStyle style, CityRandom& rng) {
    switch (style) {
        case BuildingStyle::Glass:
            return static_cast<Facade>(static_cast<int>(Facade::GlassBlue) + rng.RangeInt(0, 3));
        case BuildingStyle::Office:
            return static_cast<Facade>(static_cast<int>(Facade::OfficeBeige) + rng.RangeInt(0, 2));
        case BuildingStyle::Brick:
            return static_cast<Facade>(static_cast<int>(Facade::BrickRed) + rng.RangeInt(0, 2));
        case BuildingStyle::Modern:
        case BuildingStyle::Shop:
        case BuildingStyle::Count:
            break;
    }
    if (style == BuildingStyle::Shop && rng.Chance(0.5f)) {
        return static_cast<Facade>(static_cast<int>(Facade::BrickRed) + rng.RangeInt(0, 2));
    }
    return static_cast<Facade>(static_cast<int>(Facade::ModernWhite) + rng.RangeInt(0, 3));
}

// Splits the canopy into equal pieces of roughly 1.5 m so that stripes can alternate: a 10 m side
// gives 6 pieces of about 1.67 m. The side must have some length, because its direction is found
// by dividing by it.
void Awning(CityMeshBuilder& mesh, const Rect& r, Side side, float y, CityRandom& rng) {
    const SideFrame f = FrameOf(r, side);
    const float width = f.along.magnitude();
    const Vector3 dir = f.along / width;
    const Paint colours[4] = {Paint::AwningRed, Paint::AwningGreen, Paint::AwningBlue,
                              Paint::AwningYellow};
    const Paint colour = colours[rng.RangeInt(0, 3)];
    const bool striped = rng.Chance(0.5f);
    const Vector3 drop = f.out * 1.5f + Vector3{0, -0.6f, 0};
    const int pieces = std::max(1, static_cast<int>(width / 1.5f));
    const float piece = width / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        const Paint p = striped && k % 2 == 1 ? Paint::AwningWhite : colour;
        const Vector3 o = f.origin + dir * (piece * static_cast<float>(k)) + Vector3{0, y, 0};
        // Square to the slope, since 1.5 * 0.6 outwards cancels 0.6 * 1.5 downwards. The sheet is
        // laid twice with opposite normals, giving it a top and an underside.
        const Vector3 up = (f.out * 0.6f + Vector3{0, 1.5f, 0}).normalized();
        mesh.Panel(CityMeshBuilder::kLit, o, dir * piece, drop, up, p);
        mesh.Panel(CityMeshBuilder::kLit, o, dir * piece, drop, up * -1.0f, p);
        // The valance hanging at the front.
        mesh.Panel(CityMeshBuilder::kLit, o + drop, dir * piece, Vector3{0, -0.3f, 0}, f.out, p);
    }
}

void AirConditioner(CityMeshBuilder& mesh, const Vector3& at, float heading) {
    mesh.Block(at, {1.3f, 0.9f, 1.0f}, heading, Paint::MetalLight);
    mesh.Block(at + Vector3{0, 0.9f, 0}, {0.9f, 0.05f, 0.7f}, heading, Paint::MetalDark);
}

void WaterTank(CityMeshBuilder& mesh, const Vector3& at, CityRandom& rng) {
    const float r = rng.Range(1.2f, 1.8f);
    for (float dx : {-0.7f, 0.7f}) {
        for (float dz : {-0.7f, 0.7f}) {
            mesh.Block(at + Vector3{dx * r, 0, dz * r}, {0.2f, 2.0f, 0.2f}, 0.0f, Paint::MetalDark);
        }
    }
    const Paint body = rng.Chance(0.5f) ? Paint::WoodDark : Paint::TankBeige;
    mesh.Cylinder(CityMeshBuilder::kLit, at + Vector3{0, 2.0f, 0}, r, 2.6f, 8, body);
    mesh.Cone(CityMeshBuilder::kLit, at + Vector3{0, 4.6f, 0}, r * 1.05f, 0.0f, 0.9f, 8,
              Paint::RoofDark);
}

void Mast(CityMeshBuilder& mesh, const Vector3& at, float height) {
    mesh.Block(at, {0.25f, height, 0.25f}, 0.0f, Paint::MetalGrey);
    // The crossbars sit at 35, 60 and 85 percent of the height: 3.5, 6 and 8.5 m on a 10 m mast.
    for (float h = height * 0.35f; h < height; h += height * 0.25f) {
        mesh.Block(at + Vector3{0, h, 0}, {1.4f, 0.1f, 0.1f}, 0.0f, Paint::MetalGrey);
    }
    mesh.Ball(CityMeshBuilder::kGlow, at + Vector3{0, height, 0}, {0.25f, 0.25f, 0.25f},
              Paint::NeonRed);
}

void Hut(CityMeshBuilder& mesh, const Rect& roof, float y, CityRandom& rng) {
    const float w = 3.0f, d = 2.6f;
    const float x = rng.Chance(0.5f) ? roof.minX + w * 0.5f + 1.2f : roof.maxX - w * 0.5f - 1.2f;
    const float z = rng.Chance(0.5f) ? roof.minZ + d * 0.5f + 1.2f : roof.maxZ - d * 0.5f - 1.2f;
    mesh.Block({x, y, z}, {w, 2.6f, d}, 0.0f, Paint::Parapet);
    mesh.Block({x, y + 2.6f, z}, {w + 0.3f, 0.15f, d + 0.3f}, 0.0f, Paint::ParapetDark);
    // The door faces the middle of the roof along z, because the opposite wall looks at the nearby
    // edge. It stands 1 cm in front of the wall so that the two surfaces do not flicker through
    // each other.
    const float doorZ = z < roof.centerZ() ? z + d * 0.5f + 0.01f : z - d * 0.5f - 0.01f;
    const Vector3 out = z < roof.centerZ() ? Vector3{0, 0, 1} : Vector3{0, 0, -1};
    mesh.Panel(CityMeshBuilder::kLit, {x - 0.5f, y, doorZ}, {1.0f, 0, 0}, {0, 2.0f, 0}, out,
               Paint::MetalDark);
}

// Uses the last tier, so the building needs at least one and the highest must come last. The 4 m
// limit also keeps the ranges below the right way round: at 4 m the units still have 2 m to spread
// in.
void RoofThings(CityMeshBuilder& mesh, const Building& b, CityRandom& rng) {
    const Tier& top = b.tiers.back();
    const Rect roof = top.rect.Inset(1.6f);
    if (roof.width() < 4.0f || roof.depth() < 4.0f) {
        return;
    }
    const float y = top.top;
    const float area = roof.width() * roof.depth();
    // One unit per full 120 square metres plus up to two more: a 20 by 18 m roof has 360, so it
    // gets 3 to 5.
    const int units = std::min(6, static_cast<int>(area / 120.0f) + rng.RangeInt(0, 2));
    for (int k = 0; k < units; ++k) {
        AirConditioner(mesh,
                       {rng.Range(roof.minX + 1.0f, roof.maxX - 1.0f), y,
                        rng.Range(roof.minZ + 1.0f, roof.maxZ - 1.0f)},
                       rng.Chance(0.5f) ? 0.0f : 90.0f);
    }
    const bool old = b.style == BuildingStyle::Brick || b.style == BuildingStyle::Shop;
    if (old && roof.width() > 8.0f && rng.Chance(0.45f)) {
        WaterTank(mesh,
                  {roof.centerX() + roof.width() * 0.2f, y, roof.centerZ() - roof.depth() * 0.15f},
                  rng);
    }
    if (rng.Chance(b.roofHeight > 20.0f ? 0.7f : 0.35f)) {
        Hut(mesh, roof, y, rng);
    }
    if (b.style == BuildingStyle::Glass || b.style == BuildingStyle::Office) {
        if (b.roofHeight > 50.0f && roof.width() > 12.0f) {
            // The plant room on top of a tower.
            const Rect plant = roof.Inset(std::min(roof.width(), roof.depth()) * 0.28f);
            mesh.Box(CityMeshBuilder::kLit, {plant.minX, y, plant.minZ},
                     {plant.maxX, y + 3.5f, plant.maxZ}, Paint::MetalGrey);
            mesh.Box(CityMeshBuilder::kLit, {plant.minX - 0.2f, y + 3.5f, plant.minZ - 0.2f},
                     {plant.maxX + 0.2f, y + 3.8f, plant.maxZ + 0.2f}, Paint::MetalDark, 0);
            // The mast starts at 3.8 m because that is the top of the plant room's lid, not of its
            // walls.
            if (b.roofHeight > 80.0f) {
                Mast(mesh, {plant.centerX(), y + 3.8f, plant.centerZ()}, rng.Range(8.0f, 16.0f));
            }
        }
    } else if (rng.Chance(0.25f)) {
        Mast(mesh, {roof.maxX - 1.0f, y, roof.maxZ - 1.0f}, rng.Range(3.0f, 6.0f));
    }
}

// Rounds to the nearest count, and Walls then stretches the floors to fill the height exactly.
// With 3.2 m floors, 10 m holds 3 floors of 3.33 m.
int FloorsBetween(float y0, float y1, float fh) {
    return std::max(1, static_cast<int>(std::lround((y1 - y0) / fh)));
}

}  // namespace

// The four edges run head to tail in the order of kSides. Walls passes Quad no normal, so the
// direction of `along` decides which way a wall faces, and reversing it would also mirror the
// picture.
SideFrame FrameOf(const Rect& r, Side s) {
    switch (s) {
        case Side::South:
            return {{r.minX, 0, r.minZ}, {r.width(), 0, 0}, {0, 0, -1}};
        case Side::North:
            return {{r.maxX, 0, r.maxZ}, {-r.width(), 0, 0}, {0, 0, 1}};
        case Side::West:
            return {{r.minX, 0, r.maxZ}, {0, 0, -r.depth()}, {-1, 0, 0}};
        case Side::East:
            return {{r.maxX, 0, r.minZ}, {0, 0, r.depth()}, {1, 0, 0}};
    }
    return {};
}

// One quad is enough across a side because u repeats. Upwards a band is only a slice of the atlas,
// so a quad has to end where the floor cycle does. firstFloor must not be negative, or the
// remainder would point below the band.
void Walls(CityMeshBuilder& mesh, const Rect& r, float y0, float y1, int firstFloor, int floors,
           Facade facade, float uOffset, uint8_t sides) {
    const CityAtlas& atlas = mesh.atlas();
    const CityAtlas::Band band = atlas.FacadeBand(facade);
    const int cycle = CityAtlas::FloorsOf(facade);
    const float floorH = (y1 - y0) / static_cast<float>(std::max(1, floors));
    const float bandH = band.v1 - band.v0;
    for (int si = 0; si < 4; ++si) {
        const Side side = kSides[si];
        if ((sides & (1u << static_cast<unsigned>(side))) == 0) {
            continue;
        }
        const SideFrame f = FrameOf(r, side);
        const float width = f.along.magnitude();
        // A 20 m wall is 6.25 columns, rounded to 6, so each becomes 3.33 m wide and u spans 6/16.
        const int columns = std::max(1, static_cast<int>(std::lround(width / 3.2f)));
        // Each side starts elsewhere in the picture, so that neighbouring walls do not show the
        // same windows.
        const float u0 = uOffset + 0.37f * static_cast<float>(si);
        const float u1 =
            u0 + static_cast<float>(columns) / static_cast<float>(CityAtlas::kFacadeColumns);
        int k = 0;
        // Six floors from floor 3 in a cycle of 4 become quads of 1, 4 and 1 floors: the first
        // takes the top quarter of the band, the others start again at its bottom.
        while (k < floors) {
            const int inCycle = (firstFloor + k) % cycle;
            const int take = std::min(floors - k, cycle - inCycle);
            const float ya = y0 + floorH * static_cast<float>(k);
            const float v0 =
                band.v0 + bandH * static_cast<float>(inCycle) / static_cast<float>(cycle);
            const float v1 = v0 + bandH * static_cast<float>(take) / static_cast<float>(cycle);
            mesh.Quad(CityMeshBuilder::kLit, f.origin + Vector3{0, ya, 0}, f.along,
                      {0, floorH * static_cast<float>(take), 0}, {u0, v0}, {u1, v1});
            k += take;
        }
    }
}

// Stands inside the edge of r. The first two boxes take the corners and the other two fit between
// them, so the boxes do not overlap.
void Parapet(CityMeshBuilder& mesh, const Rect& r, float y, float h, float t, Paint paint) {
    const auto slot = CityMeshBuilder::kLit;
    mesh.Box(slot, {r.minX, y, r.minZ}, {r.maxX, y + h, r.minZ + t}, paint);
    mesh.Box(slot, {r.minX, y, r.maxZ - t}, {r.maxX, y + h, r.maxZ}, paint);
    mesh.Box(slot, {r.minX, y, r.minZ + t}, {r.minX + t, y + h, r.maxZ - t}, paint);
    mesh.Box(slot, {r.maxX - t, y, r.minZ + t}, {r.maxX, y + h, r.maxZ - t}, paint);
}

// Lies outside r, with its top level with y. The minZ and maxZ pieces are longer by `out` at both
// ends, which closes the corners.
void Cornice(CityMeshBuilder& mesh, const Rect& r, float y, float h, float out, Paint paint) {
    const auto slot = CityMeshBuilder::kLit;
    mesh.Box(slot, {r.minX - out, y - h, r.minZ - out}, {r.maxX + out, y, r.minZ}, paint, 0);
    mesh.Box(slot, {r.minX - out, y - h, r.maxZ}, {r.maxX + out, y, r.maxZ + out}, paint, 0);
    mesh.Box(slot, {r.minX - out, y - h, r.minZ}, {r.minX, y, r.maxZ}, paint, 0);
    mesh.Box(slot, {r.maxX, y - h, r.minZ}, {r.maxX + out, y, r.maxZ}, paint, 0);
}

void Roof(CityMeshBuilder& mesh, const Rect& r, float y, GroundTile tile) {
    mesh.GroundRect(r.minX, r.minZ, r.maxX, r.maxZ, y, tile);
}

void BuildRegularBuilding(CityMeshBuilder& mesh, const Building& b, const CityConfig& c,
                          CityRandom& rng) {
    const Facade facade = FacadeFor(b.style, rng);
    // Drawn even without a shop front, so that shopFront does not change the offset, trim and roof
    // tile drawn after it.
    const Facade shop = static_cast<Facade>(static_cast<int>(Facade::ShopRed) + rng.RangeInt(0, 3));
    const float uOffset = static_cast<float>(rng.RangeInt(0, 15)) / 16.0f;
    const bool glass = b.style == BuildingStyle::Glass;
    const Paint trim =
        glass ? Paint::MetalLight : (rng.Chance(0.5f) ? Paint::Cornice : Paint::Parapet);
    const uint8_t front = static_cast<uint8_t>(1u << static_cast<unsigned>(b.front));
    const GroundTile roofs[3] = {GroundTile::Gravel, GroundTile::RoofTar, GroundTile::RoofPavers};
    const GroundTile roofTile = roofs[rng.RangeInt(0, 2)];
    for (size_t t = 0; t < b.tiers.size(); ++t) {
        const Tier& tier = b.tiers[t];
        float y = tier.bottom;
        int floor = 0;
        if (tier.bottom <= 0.0f) {
            const float gf = c.groundFloorHeight;
            if (b.shopFront) {
                Walls(mesh, tier.rect, 0.0f, gf, 0, 1, shop, uOffset, front);
                Walls(mesh, tier.rect, 0.0f, gf, 0, 1, facade, uOffset,
                      static_cast<uint8_t>(kAllSides & ~front));
                Awning(mesh, tier.rect, b.front, gf - 0.35f, rng);
            } else {
                Walls(mesh, tier.rect, 0.0f, gf, 0, 1, facade, uOffset);
            }
            y = gf;
            floor = 1;
        } else {
            // Carries on the floor count from below, so the window pattern does not restart at a
            // setback. With a 4.5 m ground floor and 3.2 m floors, a tier from 20.5 m starts at 16
            // / 3.2 + 1 = floor 6.
            floor =
                static_cast<int>(std::lround((tier.bottom - c.groundFloorHeight) / c.floorHeight)) +
                1;
        }
        // FloorsBetween returns at least one, so a remainder of half a metre or less would get a
        // whole floor squeezed into it; it is skipped instead.
        if (tier.top > y + 0.5f) {
            Walls(mesh, tier.rect, y, tier.top, floor, FloorsBetween(y, tier.top, c.floorHeight),
                  facade, uOffset);
        }
        if (!glass) {
            Cornice(mesh, tier.rect, tier.top, 0.45f, 0.3f, trim);
        }
        // Each tier is capped over its full rectangle, so whatever a smaller tier above leaves
        // open is a finished terrace.
        Roof(mesh, tier.rect, tier.top, roofTile);
        Parapet(mesh, tier.rect, tier.top, glass ? 1.2f : 0.9f, 0.3f,
                glass ? Paint::MetalLight : trim);
    }
    RoofThings(mesh, b, rng);
}

}  // namespace content
