/*
 * Builds the ground of the city, the ramps and the street lights as triangles in a
 * CityMeshBuilder. BuildGround works through streets, blocks, parks, squares, belt, promenade and
 * finally water and open land, handing the builder to `done` after each piece so that the ground
 * ends up as many local meshes. The helpers add shapes in world coordinates and rely on the
 * builder's placement being the identity. BuildRampMesh and BuildStreetLights do set placements,
 * and reset them before they finish.
 */
#include "content/city/GroundMesh.h"

#include <algorithm>
#include <cmath>

#include "content/city/BuildingMesh.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
constexpr auto kLit = CityMeshBuilder::kLit;
constexpr auto kGlow = CityMeshBuilder::kGlow;
constexpr float kChunk = 120.0f;  // open land and water are cut into pieces this big

// A sidewalk band along one side of a slab, the kerb stones at the street edge (v = 0).
void SidewalkBand(CityMeshBuilder& m, const Rect& band, Side kerb, float y) {
    // Each case starts at the left end as seen from the street, with v running away from the kerb.
    // The u values are world positions divided by the period, negated where the edge runs towards
    // lower coordinates, so the picture is never mirrored and adjoining pieces line up. The whole
    // band is stretched over the depth, however deep the strip is.
    const CityAtlas& atlas = m.atlas();
    const CityAtlas::Band b = atlas.Ground(GroundTile::Sidewalk);
    const float period = atlas.GroundPeriod(GroundTile::Sidewalk);
    switch (kerb) {
        case Side::South:
            m.Quad(kLit, {band.minX, y, band.minZ}, {band.width(), 0, 0}, {0, 0, band.depth()},
                   {band.minX / period, b.v0}, {band.maxX / period, b.v1});
            break;
        case Side::North:
            m.Quad(kLit, {band.maxX, y, band.maxZ}, {-band.width(), 0, 0}, {0, 0, -band.depth()},
                   {-band.maxX / period, b.v0}, {-band.minX / period, b.v1});
            break;
        case Side::West:
            m.Quad(kLit, {band.minX, y, band.maxZ}, {0, 0, -band.depth()}, {band.width(), 0, 0},
                   {-band.maxZ / period, b.v0}, {-band.minZ / period, b.v1});
            break;
        case Side::East:
            m.Quad(kLit, {band.maxX, y, band.minZ}, {0, 0, band.depth()}, {-band.width(), 0, 0},
                   {band.minZ / period, b.v0}, {band.maxZ / period, b.v1});
            break;
    }
}

// The kerb faces of a raised rectangle on the sides in `sides`.
void KerbFaces(CityMeshBuilder& m, const Rect& r, float h, uint8_t sides) {
    // `sides` holds one bit per Side value, so a strip with one street gets one kerb face.
    for (Side s : kSides) {
        if ((sides & (1u << static_cast<unsigned>(s))) != 0) {
            const SideFrame f = FrameOf(r, s);
            m.Quad(kLit, f.origin, f.along, {0, h, 0}, Paint::Kerb);
        }
    }
}

// A raised slab: sidewalks on the street sides, `inner` inside them.
void Slab(CityMeshBuilder& m, const Rect& slab, float sw, float kerb, uint8_t streets,
          GroundTile inner) {
    // `in` shrinks as strips are laid, and the order matters: south and north take the full width,
    // west and east just what is left between them, so corners are not covered twice. For a slab
    // of 40 by 40 with sw = 4 and four streets, the west strip runs from z = 4 to 36 and the inner
    // tile fills 4 to 36 both ways.
    Rect in = slab;
    if (streets & (1u << static_cast<unsigned>(Side::South))) {
        SidewalkBand(m, {slab.minX, slab.minZ, slab.maxX, slab.minZ + sw}, Side::South, kerb);
        in.minZ += sw;
    }
    if (streets & (1u << static_cast<unsigned>(Side::North))) {
        SidewalkBand(m, {slab.minX, slab.maxZ - sw, slab.maxX, slab.maxZ}, Side::North, kerb);
        in.maxZ -= sw;
    }
    if (streets & (1u << static_cast<unsigned>(Side::West))) {
        SidewalkBand(m, {slab.minX, in.minZ, slab.minX + sw, in.maxZ}, Side::West, kerb);
        in.minX += sw;
    }
    if (streets & (1u << static_cast<unsigned>(Side::East))) {
        SidewalkBand(m, {slab.maxX - sw, in.minZ, slab.maxX, in.maxZ}, Side::East, kerb);
        in.maxX -= sw;
    }
    m.GroundRect(in.minX, in.minZ, in.maxX, in.maxZ, kerb, inner);
    KerbFaces(m, slab, kerb, streets);
}

// A flat disc of one colour at height y.
void Disc(CityMeshBuilder& m, const Vector3& c, float r, int sides, Paint paint) {
    // A fan round the centre; growing angles go clockwise from above, which makes the triangles
    // face up.
    for (int k = 0; k < sides; ++k) {
        const float a0 =
            2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
        const float a1 =
            2.0f * engine::Mathf::PI * static_cast<float>(k + 1) / static_cast<float>(sides);
        m.Triangle(kLit, c, {c.x + std::sin(a0) * r, c.y, c.z + std::cos(a0) * r},
                   {c.x + std::sin(a1) * r, c.y, c.z + std::cos(a1) * r}, paint);
    }
}

void Park(CityMeshBuilder& m, const OpenArea& park) {
    const Rect& a = park.area;
    // The paths lie slightly above the park's ground, and the second 0.005 above the first,
    // because surfaces at equal height would flicker where they cross.
    const float y = park.level + 0.015f;
    m.GroundRect(a.centerX() - 2.5f, a.minZ, a.centerX() + 2.5f, a.maxZ, y, GroundTile::Plaza,
                 false);
    m.GroundRect(a.minX, a.centerZ() - 2.5f, a.maxX, a.centerZ() + 2.5f, y + 0.005f,
                 GroundTile::Plaza);
    // A park of 100 by 60 gets a pond of radius 8.4, centred 22 east and 13.2 north of the middle.
    // The stone rim clears both paths as long as the shorter side is over 38.75.
    const float pond = std::min(a.width(), a.depth()) * 0.14f;
    const Vector3 at{a.centerX() + a.width() * 0.22f, park.level, a.centerZ() + a.depth() * 0.22f};
    m.Cylinder(kLit, at, pond + 0.6f, 0.35f, 18, Paint::Stone);
    // The water lies 0.01 above the basin's closed top, and its smaller radius leaves 0.6 of stone
    // showing as the rim.
    Disc(m, at + Vector3{0, 0.36f, 0}, pond, 18, Paint::Water);
}

void Square(CityMeshBuilder& m, const OpenArea& square) {
    const Rect& a = square.area;
    const Vector3 c{a.centerX(), square.level, a.centerZ()};
    // The fountain: a round basin, water, a column and glowing jets.
    m.Cylinder(kLit, c, 5.2f, 0.7f, 20, Paint::Stone);
    // Again 0.01 above the basin's lid. The parts above are stacked by height: column from 0.7 to
    // 2.5, dish to 2.8, jet to 4.6.
    Disc(m, c + Vector3{0, 0.71f, 0}, 4.6f, 20, Paint::Water);
    m.Cylinder(kLit, c + Vector3{0, 0.7f, 0}, 0.8f, 1.8f, 10, Paint::StoneWhite);
    m.Cylinder(kLit, c + Vector3{0, 2.5f, 0}, 1.8f, 0.3f, 12, Paint::StoneWhite);
    m.Cone(kGlow, c + Vector3{0, 2.8f, 0}, 0.9f, 0.0f, 1.8f, 8, Paint::NeonCyan);
    // Stone benches round the edge of the paving.
    const Rect in = a.Inset(1.0f);
    for (Side s : kSides) {
        const SideFrame f = FrameOf(in, s);
        // Divides the edge vector below, so the inset area must still have some length on each
        // side.
        const float w = f.along.magnitude();
        const Vector3 dir = f.along / w;
        // Two benches a side, near the ends: at 6 and 44 on a side of 50. The atan2 term is the
        // heading of the edge, and the extra 90 degrees puts the bench's long x axis along it.
        for (float u : {w * 0.12f, w * 0.88f}) {
            m.Block(f.origin + dir * u - f.out * 0.8f, {3.0f, 0.5f, 0.8f},
                    std::atan2(dir.x, dir.z) * engine::Mathf::Rad2Deg + 90.0f, Paint::Concrete);
        }
    }
}

void Promenade(CityMeshBuilder& m, const CityLayout& city, const PieceDone& done) {
    const Waterfront& w = city.waterfront;
    const CityConfig& c = city.config;
    const Rect& p = w.promenade;
    const float y = w.promenadeHeight;
    // The 0.01 margin keeps rounding from adding a sliver of a piece at the end.
    for (float x0 = p.minX; x0 < p.maxX - 0.01f; x0 += kChunk) {
        const float x1 = std::min(p.maxX, x0 + kChunk);
        SidewalkBand(m, {x0, p.maxZ - c.sidewalkWidth, x1, p.maxZ}, Side::North, y);
        // From the street inwards: sidewalk, 8 of paving, then decking down to the water's edge.
        // The promenade has to be deeper than the first two together for any deck to remain.
        m.GroundRect(x0, p.maxZ - c.sidewalkWidth - 8.0f, x1, p.maxZ - c.sidewalkWidth, y,
                     GroundTile::Plaza);
        m.GroundRect(x0, p.minZ, x1, p.maxZ - c.sidewalkWidth - 8.0f, y, GroundTile::Deck);
        // The street's kerb, the quay wall down to the water and the railing along it.
        const Vector3 kerbO{x1, 0.0f, p.maxZ};
        m.Quad(kLit, kerbO, {x0 - x1, 0, 0}, {0, y, 0}, Paint::Kerb);
        // The wall continues 1.5 below the water level, so no gap shows at the waterline.
        const float bottom = w.level - 1.5f;
        m.Quad(kLit, {x0, bottom, p.minZ}, {x1 - x0, 0, 0}, {0, y - bottom, 0}, Paint::Concrete);
        m.Quad(kLit, {x0, y + 0.02f, p.minZ}, {x1 - x0, 0, 0}, {0, 0, 0.6f}, Paint::ConcreteDark);
        // A full piece of 120 holds exactly 48 posts. The one at x1 is left to the next piece,
        // which keeps the spacing even and avoids doubled posts.
        for (float x = x0; x < x1; x += 2.5f) {
            m.Block({x, y, p.minZ + 0.3f}, {0.1f, 1.1f, 0.1f}, 0.0f, Paint::MetalLight);
        }
        for (float h : {0.55f, 1.05f}) {
            // Skip 0 keeps the underside too. The rails are centred on the posts, 0.3 in from the
            // edge.
            m.Box(kLit, {x0, y + h, p.minZ + 0.25f}, {x1, y + h + 0.08f, p.minZ + 0.35f},
                  Paint::MetalLight, 0);
        }
        done(m);
    }
}

void WaterAndLand(CityMeshBuilder& m, const CityLayout& city, const PieceDone& done) {
    const Waterfront& w = city.waterfront;
    const Rect& water = w.water;
    for (float z0 = water.minZ; z0 < water.maxZ - 0.01f; z0 += kChunk) {
        for (float x0 = water.minX; x0 < water.maxX - 0.01f; x0 += kChunk) {
            m.GroundRect(x0, z0, std::min(water.maxX, x0 + kChunk),
                         std::min(water.maxZ, z0 + kChunk), w.level, GroundTile::Water);
            done(m);
        }
    }
    // Open land west, east and north of the city, out to where the water ends.
    const Rect& b = city.bounds;
    // The land is as wide as the water and reaches as far north of the city as the water reaches
    // east of it.
    const Rect land{water.minX, b.minZ, water.maxX, b.maxZ + (water.maxX - b.maxX)};
    for (float z0 = land.minZ; z0 < land.maxZ - 0.01f; z0 += kChunk) {
        for (float x0 = land.minX; x0 < land.maxX - 0.01f; x0 += kChunk) {
            const Rect chunk{x0, z0, std::min(land.maxX, x0 + kChunk),
                             std::min(land.maxZ, z0 + kChunk)};
            // Pieces wholly inside the city are skipped, since its own ground covers them.
            if (chunk.minX >= b.minX && chunk.maxX <= b.maxX && chunk.minZ >= b.minZ &&
                chunk.maxZ <= b.maxZ) {
                continue;
            }
            // Just under street level, so the grass loses to city ground wherever the two meet.
            const float y = -0.02f;
            if (!chunk.Overlaps(b)) {
                m.GroundRect(chunk.minX, chunk.minZ, chunk.maxX, chunk.maxZ, y, GroundTile::Grass);
            } else {
                // Only the parts outside the city.
                const Rect parts[4] = {
                    {chunk.minX, chunk.minZ, std::min(chunk.maxX, b.minX), chunk.maxZ},
                    {std::max(chunk.minX, b.maxX), chunk.minZ, chunk.maxX, chunk.maxZ},
                    {std::max(chunk.minX, b.minX), std::max(chunk.minZ, b.maxZ),
                     std::min(chunk.maxX, b.maxX), chunk.maxZ},
                    {std::max(chunk.minX, b.minX), chunk.minZ, std::min(chunk.maxX, b.maxX),
                     std::min(chunk.maxZ, b.minZ)}};
                // West and east parts take the full depth, north and south just the stretch
                // between, so parts do not overlap. With bounds 0 to 400 both ways, a piece from
                // 360 to 480 both ways gives an east part of x 400 to 480 over its full depth and
                // a north part of x 360 to 400, z 400 to 480. The other two come out with negative
                // sizes and are dropped.
                for (const Rect& r : parts) {
                    if (r.width() > 0.01f && r.depth() > 0.01f) {
                        m.GroundRect(r.minX, r.minZ, r.maxX, r.maxZ, y, GroundTile::Grass);
                    }
                }
            }
            // A piece whose parts were all too thin adds nothing, and is not reported.
            if (!m.empty()) {
                done(m);
            }
        }
    }
}

// Faces up when `along` points to +x and `across` to +z, as in the calls below; exchanging them
// would turn the line face down.
void StopLine(CityMeshBuilder& m, const Vector3& a, const Vector3& along, const Vector3& across) {
    m.Quad(kLit, a, along, across, Paint::LineWhite);
}

void Streets(CityMeshBuilder& m, const CityLayout& city, const PieceDone& done) {
    const StreetGraph& s = city.streets;
    const float half = s.carriageway * 0.5f;
    const float sw = s.sidewalkWidth;
    const float y = 0.0f;
    // Junction squares come first and cover half a carriageway round each node, which is why
    // segments start and end that far from their nodes.
    for (const StreetNode& n : s.nodes) {
        const Vector3 p = n.position;
        m.GroundRect(p.x - half, p.z - half, p.x + half, p.z + half, y, GroundTile::Asphalt);
        done(m);
    }
    for (const StreetSegment& seg : s.segments) {
        const Vector3 a = s.nodes[static_cast<size_t>(seg.from)].position;
        const Vector3 b = s.nodes[static_cast<size_t>(seg.to)].position;
        // Raised a little so the paint does not flicker against the road.
        const float lineY = y + 0.012f;
        if (seg.alongX) {
            const float x0 = a.x + half, x1 = b.x - half;
            m.GroundRect(x0, a.z - half, x0 + sw, a.z + half, y, GroundTile::Crossing);
            m.GroundRect(x1 - sw, a.z - half, x1, a.z + half, y, GroundTile::Crossing);
            m.GroundRect(x0 + sw, a.z - half, x1 - sw, a.z + half, y, GroundTile::Road);
            // Eastbound traffic keeps to the south half and stops before the far zebra.
            StopLine(m, {x1 - sw - 0.9f, lineY, a.z - half + 0.3f}, {0.4f, 0, 0},
                     {0, 0, half - 0.45f});
            StopLine(m, {x0 + sw + 0.5f, lineY, a.z + 0.15f}, {0.4f, 0, 0}, {0, 0, half - 0.45f});
        } else {
            const float z0 = a.z + half, z1 = b.z - half;
            m.GroundRect(a.x - half, z0, a.x + half, z0 + sw, y, GroundTile::Crossing, false);
            m.GroundRect(a.x - half, z1 - sw, a.x + half, z1, y, GroundTile::Crossing, false);
            m.GroundRect(a.x - half, z0 + sw, a.x + half, z1 - sw, y, GroundTile::Road, false);
            // Northbound traffic keeps to the east half.
            StopLine(m, {a.x + 0.15f, lineY, z1 - sw - 0.9f}, {half - 0.45f, 0, 0}, {0, 0, 0.4f});
            // The opposite lane: stop lines leave 0.3 free at the kerb and 0.15 at the centre
            // line, on both halves.
            StopLine(m, {a.x - half + 0.3f, lineY, z0 + sw + 0.5f}, {half - 0.45f, 0, 0},
                     {0, 0, 0.4f});
        }
        done(m);
    }
}

}  // namespace

void BuildGround(const CityLayout& city, CityMeshBuilder& m, const PieceDone& done) {
    const CityConfig& c = city.config;
    Streets(m, city, done);
    for (const Block& b : city.blocks) {
        const GroundTile inner = b.use == Block::Use::Park ? GroundTile::Grass : GroundTile::Plaza;
        Slab(m, b.slab, c.sidewalkWidth, c.kerbHeight, kAllSides, inner);
        done(m);
    }
    for (const OpenArea& park : city.parks) {
        Park(m, park);
        done(m);
    }
    for (const OpenArea& square : city.squares) {
        Square(m, square);
        done(m);
    }
    // Matched to city.belt by index, so the belt may hold at most three strips, in this order;
    // each entry is the side where that strip meets its street.
    const Side fronts[3] = {Side::East, Side::West, Side::South};
    for (size_t k = 0; k < city.belt.size(); ++k) {
        const Rect& belt = city.belt[k];
        // Long strips are laid in pieces so each stays near its own buildings.
        const bool alongX = fronts[k] == Side::South;
        const float length = alongX ? belt.width() : belt.depth();
        for (float t0 = 0.0f; t0 < length - 0.01f; t0 += kChunk) {
            // A strip of 300 becomes pieces of 120, 120 and 60.
            const float t1 = std::min(length, t0 + kChunk);
            const Rect piece = alongX ? Rect{belt.minX + t0, belt.minZ, belt.minX + t1, belt.maxZ}
                                      : Rect{belt.minX, belt.minZ + t0, belt.maxX, belt.minZ + t1};
            // One street bit is passed, so no sidewalk or kerb face appears where two pieces join.
            Slab(m, piece, c.sidewalkWidth, c.kerbHeight,
                 static_cast<uint8_t>(1u << static_cast<unsigned>(fronts[k])), GroundTile::Plaza);
            done(m);
        }
    }
    Promenade(m, city, done);
    WaterAndLand(m, city, done);
}

void BuildRampMesh(CityMeshBuilder& m, const Ramp& r) {
    // In this frame the foot is the origin and the ramp climbs along +z. The slope has the same
    // corners as the one in BuildNavigationSources, so a change of shape has to be made in both.
    m.SetPlacement(engine::Matrix4x4::TRS(r.foot, engine::Quaternion::Euler(0.0f, r.heading, 0.0f),
                                          engine::Vector3::one()));
    const float hw = r.width * 0.5f;
    const Vector3 a{-hw, 0, 0}, b{hw, 0, 0}, c{hw, r.height, r.length}, d{-hw, r.height, r.length};
    const Vector3 e{hw, 0, r.length}, f{-hw, 0, r.length};
    // Points up and back towards the foot; Panel uses it to choose the front, and the strip below
    // to lift itself off the slope.
    const Vector3 slopeUp = Vector3::Cross(d - a, b - a).normalized();
    m.Panel(kLit, a, b - a, d - a, slopeUp, Paint::Concrete);
    m.Panel(kLit, e, f - e, c - e, {0, 0, 1}, Paint::ConcreteDark);
    m.Triangle(kLit, b, c, e, Paint::ConcreteDark);
    m.Triangle(kLit, a, f, d, Paint::ConcreteDark);
    // A yellow strip along the lip, lying on the slope.
    const Vector3 down = (a - d).normalized() * 0.5f;
    m.Panel(kLit, d + slopeUp * 0.01f, c - d, down, slopeUp, Paint::SignYellow);
    m.ResetPlacement();
}

void BuildStreetLights(const CityLayout& city, CityMeshBuilder& m, const PieceDone& done) {
    int inPiece = 0;
    Vector3 pieceStart;
    for (const StreetLight& l : city.streetLights) {
        // Lights are grouped in list order, and a group closes at the first light more than 60
        // from the group's first one in x or z. For lights at x = 0, 30, 60 and 90, the first
        // three share a piece and the fourth opens a new one. The check has to come before the
        // light is added, or it would land in the old piece.
        if (inPiece > 0 && (std::fabs(l.position.x - pieceStart.x) > 60.0f ||
                            std::fabs(l.position.z - pieceStart.z) > 60.0f)) {
            done(m);
            inPiece = 0;
        }
        if (inPiece == 0) {
            pieceStart = l.position;
        }
        ++inPiece;
        m.SetPlacement(engine::Matrix4x4::TRS(
            l.position, engine::Quaternion::Euler(0.0f, l.heading, 0.0f), engine::Vector3::one()));
        m.Block({0, 0, 0}, {0.4f, 0.3f, 0.4f}, 0.0f, Paint::MetalDark);
        if (l.arm) {
            m.Cylinder(kLit, {0, 0, 0}, 0.11f, 8.0f, 6, Paint::Pole);
            m.Box(kLit, {-0.06f, 7.8f, 0.0f}, {0.06f, 7.95f, 2.2f}, Paint::Pole, 0);
            m.Box(kLit, {-0.25f, 7.6f, 1.8f}, {0.25f, 7.85f, 2.8f}, Paint::MetalDark, 1);
            // Faces down, 0.01 below the lamp head and 0.05 in from its edges.
            m.Quad(kGlow, {-0.2f, 7.59f, 2.75f}, {0.4f, 0, 0}, {0, 0, -0.9f}, Paint::LampGlow);
        } else {
            m.Cylinder(kLit, {0, 0, 0}, 0.09f, 4.0f, 6, Paint::MetalDark);
            // The ball spans 3.95 to 4.55, so it overlaps both the pole's top at 4.0 and the cap
            // that starts at 4.45, leaving no gaps.
            m.Ball(kGlow, {0, 4.25f, 0}, {0.3f, 0.3f, 0.3f}, Paint::LampGlow);
            m.Cone(kLit, {0, 4.45f, 0}, 0.38f, 0.0f, 0.3f, 6, Paint::MetalDark);
        }
    }
    m.ResetPlacement();
    // The loop hands over a group when a distant light follows, so the last group is still waiting
    // here. With no lights at all, `done` is not called.
    if (inPiece > 0) {
        done(m);
    }
}

}  // namespace content
