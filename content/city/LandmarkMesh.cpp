/*
 * Adds the meshes of the city's special buildings, such as the bank, the hospital and the helipad
 * tower, to a CityMeshBuilder. BuildLandmark picks a builder by the landmark's kind; that builder
 * draws the shell with PlainBody, then hangs signs, porticos and canopies on the front. Details
 * are placed through a Frame, which turns distances along, up and out from a side into world
 * points. Yards are rectangles whose own front side gives a second Frame, so a negative d there
 * leads inwards. Nothing is kept between calls: results go into the mesh, and only the gangsters'
 * yard draws from the random generator.
 */
#include "content/city/LandmarkMesh.h"

#include <algorithm>
#include <cmath>

#include "content/city/BuildingMesh.h"
#include "content/city/CityPlanner.h"
#include "content/city/StrokeFont.h"
#include "platform/runtime/Mathf.h"

namespace content {
namespace {

using engine::Vector3;
// kLit serves ordinary surfaces and kGlow the neon letters, lamps and other shining parts. Panel,
// Cylinder, Ball and Cone take the slot first, while Block takes it last and may go without.
constexpr auto kLit = CityMeshBuilder::kLit;
constexpr auto kGlow = CityMeshBuilder::kGlow;

// A point in a side's frame: u along the side, y up, d out from the wall.
struct Frame {
    // dir is f.along scaled to length one and width is the length taken out of it, so u is in
    // world units and runs from 0 to width.
    SideFrame f;
    Vector3 dir;
    float width;
    // Works for points off the wall too: a negative d goes behind it, and u may lie outside 0 to
    // width.
    Vector3 At(float u, float y, float d) const {
        return f.origin + dir * u + Vector3{0, y, 0} + f.out * d;
    }
};

// The side must have some length, because along is divided by its own magnitude.
Frame FrontOf(const Rect& r, Side side) {
    const SideFrame f = FrameOf(r, side);
    const float w = f.along.magnitude();
    return {f, f.along / w, w};
}

// One bit for a side, to be joined into the side masks that Walls takes.
uint8_t Bit(Side s) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(s));
}

// Letters across a wall, centred at u (the middle of the side when u < 0), bottom at y.
void Sign(CityMeshBuilder& m, const Frame& fr, float y, std::string_view text, float height,
          Paint paint, float u = -1.0f, float out = 0.06f, Paint board = Paint::Count) {
    // The width must be known before anything is placed, since both the board and the first letter
    // are set back from the centre by half of it.
    const float w = StrokeFont::Width(text, height);
    // Negative u is the mark for "use the middle", so a sign can't be centred left of the side's
    // start.
    const float centre = u < 0.0f ? fr.width * 0.5f : u;
    // Paint::Count stands for no board. Otherwise the board reaches 0.4 of the letter height past
    // the text at both ends and 0.35 above and below: letters 2 high get a board 3.4 high.
    if (board != Paint::Count) {
        m.Panel(kLit, fr.At(centre - w * 0.5f - height * 0.4f, y - height * 0.35f, out * 0.5f),
                fr.dir * (w + height * 0.8f), {0, height * 1.7f, 0}, fr.f.out, board);
    }
    // The letters go into the glowing slot whatever the paint, with strokes 0.15 of their height
    // thick.
    StrokeFont::Build(m, text, fr.At(centre - w * 0.5f, y, out), fr.dir, {0, 1, 0}, height,
                      height * 0.15f, 0.18f, paint, kGlow);
}

// Columns and an entablature in front of a wall from u0 to u1, with a pediment on top.
void Portico(CityMeshBuilder& m, const Frame& fr, float u0, float u1, float depth, float top,
             int columns, Paint stone, bool pediment) {
    // Steps up to the door.
    for (int s = 0; s < 3; ++s) {
        // The lowest step reaches furthest out and the next ones draw back by 0.45. With a depth
        // of 2.6 they end at 3.5, 3.05 and 2.6, with treads at 0.3, 0.6 and 0.9.
        const float d = depth + 0.9f - static_cast<float>(s) * 0.45f;
        const Vector3 a = fr.At(u0 - 0.5f, 0.0f, 0.0f);
        m.Panel(kLit, a + Vector3{0, 0.3f * static_cast<float>(s + 1), 0},
                fr.dir * (u1 - u0 + 1.0f), fr.f.out * d, {0, 1, 0}, Paint::Marble);
        // The riser starts at the height of the tread below, which closes the gap between two
        // treads.
        m.Panel(kLit, a + fr.f.out * d + Vector3{0, 0.3f * static_cast<float>(s), 0},
                fr.dir * (u1 - u0 + 1.0f), {0, 0.3f, 0}, fr.f.out, Paint::StoneWhite);
    }
    // The top of the three steps, 3 times 0.3, on which the columns stand. Change it together with
    // the steps.
    const float base = 0.9f;
    for (int k = 0; k < columns; ++k) {
        // Columns stand in the middle of equal bays, so half a bay stays free at both ends. Six
        // columns between 0 and 12 stand at 1, 3, 5, 7, 9 and 11.
        const float u =
            u0 + (u1 - u0) * (static_cast<float>(k) + 0.5f) / static_cast<float>(columns);
        const Vector3 at = fr.At(u, base, depth - 0.7f);
        // The shaft ends at top - 1.3. The capital of 0.3 fills the rest up to top - 1.0, where
        // the entablature begins, so these three numbers belong together.
        m.Cylinder(kLit, at, 0.55f, top - base - 1.3f, 10, Paint::Marble);
        m.Block(at + Vector3{0, top - base - 1.3f, 0}, {1.4f, 0.3f, 1.4f}, 0.0f, stone);
        m.Block(at, {1.3f, 0.35f, 1.3f}, 0.0f, stone);
    }
    // The entablature, a box from the wall out over the columns.
    const Vector3 e0 = fr.At(u0 - 0.6f, top - 1.0f, 0.0f);
    const Vector3 along = fr.dir * (u1 - u0 + 1.2f);
    const Vector3 outv = fr.f.out * depth;
    // Front, underside, top and both ends. The back lies against the wall and gets no panel. The
    // box spans top - 1.0 to top + 0.3, which the signs placed on it rely on.
    m.Panel(kLit, e0 + outv, along, {0, 1.3f, 0}, fr.f.out, stone);
    m.Panel(kLit, e0, along, outv, {0, -1, 0}, stone);
    m.Panel(kLit, e0 + Vector3{0, 1.3f, 0}, along, outv, {0, 1, 0}, stone);
    m.Panel(kLit, e0, outv, {0, 1.3f, 0}, fr.dir * -1.0f, stone);
    m.Panel(kLit, e0 + along, outv, {0, 1.3f, 0}, fr.dir, stone);
    if (pediment) {
        // The peak follows the width, so the roof slope stays near 0.3. For a width of 24 it rises
        // 3.84 over a half span of 12.6, which is why 0.3 also serves as the sideways part of the
        // slopes' normals.
        const float peak = (u1 - u0) * 0.16f;
        const Vector3 l = e0 + outv + Vector3{0, 1.3f, 0};
        const Vector3 r = l + along;
        const Vector3 apex = (l + r) * 0.5f + Vector3{0, peak, 0};
        // Front triangle, then the two roof slopes back to the wall.
        Vector3 a = l, b = apex, c = r;
        // Triangle is given no normal, so the order of the corners has to carry the direction.
        // Whether left, apex, right turns outwards depends on the side, so the cross product is
        // tested and two corners are swapped if it points into the wall.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), fr.f.out) < 0.0f) {
            std::swap(b, c);
        }
        m.Triangle(kLit, a, b, c, stone);
        m.Panel(kLit, l, apex - l, outv * -1.0f, (Vector3{0, 1, 0} - fr.dir * 0.3f).normalized(),
                Paint::RoofDark);
        m.Panel(kLit, apex, r - apex, outv * -1.0f, (Vector3{0, 1, 0} + fr.dir * 0.3f).normalized(),
                Paint::RoofDark);
    }
}

// Two crossed bars, raised 0.12 off the surface. right, up and out must be unit vectors at right
// angles; passing ground axes as right and up lays the cross flat.
void Cross(CityMeshBuilder& m, const Vector3& centre, const Vector3& right, const Vector3& up,
           const Vector3& out, float size, Paint paint, CityMeshBuilder::Slot slot) {
    const float t = size * 0.3f;
    // The second pass swaps the two axes, giving the same bar turned by a quarter. A size of 4.5
    // makes bars of 4.5 by 1.35.
    for (int k = 0; k < 2; ++k) {
        const Vector3 a = k == 0 ? right : up;
        const Vector3 b = k == 0 ? up : right;
        const Vector3 o = centre - a * (size * 0.5f) - b * (t * 0.5f) + out * 0.12f;
        Vector3 e1 = a * size, e2 = b * t;
        m.Panel(slot, o, e1, e2, out, paint);
        // Short panels lead from the bar's long edges back to the surface, so the raised face
        // doesn't seem to float.
        m.Panel(slot, o, e1, out * -0.12f, b * -1.0f, paint);
        m.Panel(slot, o + e2, e1, out * -0.12f, b, paint);
    }
}

// The cloth has two stripes, a below and b above, and always stretches along world x, whichever
// way the building faces.
void Flag(CityMeshBuilder& m, const Vector3& base, float height, Paint a, Paint b) {
    m.Cylinder(kLit, base, 0.12f, height, 6, Paint::MetalLight);
    const Vector3 top = base + Vector3{0, height - 0.3f, 0};
    // Both stripes are drawn twice with opposite normals, so that the flag shows from either side.
    m.Panel(kLit, top + Vector3{0.15f, -1.4f, 0}, {2.4f, 0, 0}, {0, 0.7f, 0}, {0, 0, -1}, a);
    m.Panel(kLit, top + Vector3{0.15f, -1.4f, 0}, {2.4f, 0, 0}, {0, 0.7f, 0}, {0, 0, 1}, a);
    m.Panel(kLit, top + Vector3{0.15f, -0.7f, 0}, {2.4f, 0, 0}, {0, 0.7f, 0}, {0, 0, -1}, b);
    m.Panel(kLit, top + Vector3{0.15f, -0.7f, 0}, {2.4f, 0, 0}, {0, 0.7f, 0}, {0, 0, 1}, b);
}

// A fence of posts and rails around a rectangle, open for a gate on one side.
void Fence(CityMeshBuilder& m, const Rect& r, float y, float height, Paint paint, Side gateSide,
           float gate, bool solid) {
    for (Side s : kSides) {
        const Frame fr = FrontOf(r, s);
        // Without a gate both gap ends lie past the side's end: the first piece is cut to the full
        // width, and the second gets a negative length and is skipped. A gate of 3.5 in a width of
        // 20 leaves 0 to 8.25 and 11.75 to 20. A gate of 0 leaves two halves that meet.
        const float gap0 = s == gateSide ? fr.width * 0.5f - gate * 0.5f : fr.width + 1.0f;
        const float gap1 = s == gateSide ? fr.width * 0.5f + gate * 0.5f : fr.width + 1.0f;
        for (const auto& [a, b] :
             {std::pair{0.0f, std::min(gap0, fr.width)}, std::pair{gap1, fr.width}}) {
            // Also protects the post loop below, whose step for a solid fence is b - a and must
            // not be zero or negative.
            if (b - a < 0.3f) {
                continue;
            }
            if (solid) {
                m.Panel(kLit, fr.At(a, y, 0), fr.dir * (b - a), {0, height, 0}, fr.f.out, paint);
                m.Panel(kLit, fr.At(a, y, 0), fr.dir * (b - a), {0, height, 0}, fr.f.out * -1.0f,
                        paint);
            } else {
                for (float h : {height * 0.35f, height * 0.9f}) {
                    m.Block(fr.At((a + b) * 0.5f, y + h, 0), {0, 0.08f, 0}, 0.0f, paint);
                    const Vector3 c = fr.At((a + b) * 0.5f, y + h, 0);
                    // The block isn't rotated, so its length goes into x or z according to the
                    // side's direction; the 0.08 keeps the rail's thickness on the other axis.
                    m.Block(c,
                            Vector3{std::fabs(fr.dir.x) * (b - a) + 0.08f, 0.08f,
                                    std::fabs(fr.dir.z) * (b - a) + 0.08f},
                            0.0f, paint);
                }
            }
            // A solid fence gets posts only at the ends of the piece, a railed one gets them 2
            // apart. The 0.01 keeps rounding from losing the last post.
            for (float u = a; u <= b + 0.01f; u += solid ? (b - a) : 2.0f) {
                m.Block(fr.At(u, y, 0), {0.14f, height + 0.1f, 0.14f}, 0.0f, paint);
            }
        }
    }
}

void Grounds(CityMeshBuilder& m, const Rect& r, float y, GroundTile tile) {
    if (r.width() > 0.2f && r.depth() > 0.2f) {
        m.GroundRect(r.minX, r.minZ, r.maxX, r.maxZ, y + 0.02f, tile);
    }
}

// The strip between the sidewalk and the front, as wide as the building plus `extra`.
Rect FrontYard(const Building& b, const CityLayout& city, float extra) {
    // b.block must be a valid index into the city's blocks, as it is used unchecked.
    const Rect& lots = city.blocks[static_cast<size_t>(b.block)].lots;
    const Rect& f = b.footprint;
    switch (b.front) {
        case Side::South:
            return {f.minX - extra, lots.minZ, f.maxX + extra, f.minZ};
        case Side::North:
            return {f.minX - extra, f.maxZ, f.maxX + extra, lots.maxZ};
        case Side::West:
            return {lots.minX, f.minZ - extra, f.minX, f.maxZ + extra};
        case Side::East:
            return {f.maxX, f.minZ - extra, lots.maxX, f.maxZ + extra};
    }
    // Reached only if front holds none of the four sides.
    return f;
}

// The strip behind the building, widened by extra at both ends. Unlike the front yard it doesn't
// look at the lot, so the caller has to pick a depth that fits.
Rect BackYard(const Building& b, float depth, float extra) {
    const Rect& f = b.footprint;
    switch (b.front) {
        case Side::South:
            return {f.minX - extra, f.maxZ, f.maxX + extra, f.maxZ + depth};
        case Side::North:
            return {f.minX - extra, f.minZ - depth, f.maxX + extra, f.minZ};
        case Side::West:
            return {f.maxX, f.minZ - extra, f.maxX + depth, f.maxZ + extra};
        case Side::East:
            return {f.minX - depth, f.minZ - extra, f.minX, f.maxZ + extra};
    }
    return f;
}

// The shell shared by the landmarks: walls, cornice, roof and parapet, tier by tier. groundSides
// picks the sides whose ground floor wears the ground facade; the others keep the main one.
void PlainBody(CityMeshBuilder& m, const Building& b, const CityConfig& c, Facade facade,
               Facade ground, Paint trim, uint8_t groundSides) {
    for (const Tier& t : b.tiers) {
        float y = t.bottom;
        int floor = 0;
        // A tier that starts at the ground has its first storey drawn apart, since that has its
        // own height and perhaps its own facade. The two masks complement each other, so no side
        // is drawn twice.
        if (t.bottom <= 0.0f) {
            Walls(m, t.rect, 0.0f, c.groundFloorHeight, 0, 1, ground, 0.0f, groundSides);
            Walls(m, t.rect, 0.0f, c.groundFloorHeight, 0, 1, facade, 0.0f,
                  static_cast<uint8_t>(kAllSides & ~groundSides));
            y = c.groundFloorHeight;
            floor = 1;
        } else {
            // Carries the storey numbering on from the ground. With a ground floor of 5 and
            // storeys of 3, a tier starting at 17 begins with floor 5: 12 / 3 + 1. Rounding
            // absorbs small errors in the heights.
            floor =
                static_cast<int>(std::lround((t.bottom - c.groundFloorHeight) / c.floorHeight)) + 1;
        }
        // A remainder of half a unit or less gets no walls of its own. Above that at least one
        // storey is drawn, even when the height rounds to none.
        if (t.top > y + 0.5f) {
            const int floors =
                std::max(1, static_cast<int>(std::lround((t.top - y) / c.floorHeight)));
            Walls(m, t.rect, y, t.top, floor, floors, facade, 0.0f);
        }
        Cornice(m, t.rect, t.top, 0.5f, 0.3f, trim);
        Roof(m, t.rect, t.top);
        Parapet(m, t.rect, t.top, 0.9f, 0.3f, trim);
    }
}

void Bank(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityConfig& c) {
    PlainBody(m, b, c, Facade::Stone, Facade::Stone, Paint::Gold, 0);
    const Frame fr = FrontOf(b.footprint, b.front);
    // Keeps the portico 3 below the roof and never higher than 12: a roof at 14 gives 11, a roof
    // at 40 gives 12.
    const float top = std::min(b.roofHeight - 3.0f, 12.0f);
    Portico(m, fr, fr.width * 0.2f, fr.width * 0.8f, 2.6f, top, 6, Paint::Stone, true);
    // Sits on the entablature, whose face is 2.6 out; the extra 0.05 keeps the letters in front of
    // it. Change it together with the portico's depth.
    Sign(m, fr, top - 0.85f, l.sign, 0.9f, Paint::NeonGold, -1.0f, 2.65f);
    Sign(m, fr, b.roofHeight + 1.0f, l.sign, 2.4f, Paint::NeonGold, fr.width * 0.5f, 0.1f);
}

// Shared by the food shop, the jeweller and the gold dealer. Only the front side gets the shop
// windows; the kind then decides on the extras.
void Shop(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityLayout& city,
          Facade upper, Facade front, Paint signPaint, Paint board) {
    const CityConfig& c = city.config;
    PlainBody(m, b, c, upper, front, Paint::Cornice, Bit(b.front));
    const Frame fr = FrontOf(b.footprint, b.front);
    // Long names get smaller letters so that they fit the front: ten letters on a width of 18 come
    // to 1.5, while four on 20 would come to 3.7 and are held at 2.
    Sign(m, fr, c.groundFloorHeight + 0.6f, l.sign,
         std::min(2.0f, fr.width / (l.sign.size() * 1.1f + 1.0f)), signPaint, -1.0f, 0.12f, board);
    if (l.kind == LandmarkKind::Shop) {
        // A car park in front, with its bays painted on.
        const Rect yard = FrontYard(b, city, 0.0f);
        Grounds(m, yard, c.kerbHeight, GroundTile::Asphalt);
        const Frame yf = FrontOf(yard, b.front);
        // Lines start 1 inside the sidewalk edge and run 4.5 towards the building. At 0.04 above
        // the kerb height they clear the asphalt, which Grounds lays at 0.02.
        for (float u = 1.5f; u < yf.width - 1.0f; u += 2.8f) {
            m.Panel(kLit, yf.At(u, c.kerbHeight + 0.04f, -yard.depth() * 0.0f - 1.0f),
                    fr.f.out * -4.5f, fr.dir * 0.12f, {0, 1, 0}, Paint::LineWhite);
        }
        // A big sign standing on the roof.
        Sign(m, fr, b.roofHeight + 1.0f, l.sign, 2.6f, signPaint, -1.0f, -0.4f, board);
    }
    if (l.kind == LandmarkKind::Jewellery) {
        m.Ball(kGlow, fr.At(fr.width * 0.5f, c.groundFloorHeight + 3.6f, 0.4f), {0.7f, 0.9f, 0.7f},
               Paint::NeonCyan);
    }
    if (l.kind == LandmarkKind::Gold) {
        // Three bars side by side, 0.9 apart, and a fourth on the middle one, higher by exactly
        // one bar's height of 0.35.
        for (int k = 0; k < 3; ++k) {
            m.Block(fr.At(fr.width * 0.5f - 0.9f + 0.9f * static_cast<float>(k),
                          c.groundFloorHeight + 3.3f, 0.35f),
                    {0.8f, 0.35f, 0.4f}, 0.0f, Paint::NeonGold, kGlow);
        }
        m.Block(fr.At(fr.width * 0.5f, c.groundFloorHeight + 3.65f, 0.35f), {0.8f, 0.35f, 0.4f},
                0.0f, Paint::NeonGold, kGlow);
    }
}

void Hospital(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityLayout& city) {
    const CityConfig& c = city.config;
    PlainBody(m, b, c, Facade::Hospital, Facade::Hospital, Paint::White, 0);
    const Frame fr = FrontOf(b.footprint, b.front);
    // Red crosses on the front and on the roof, a canopy over the entrance, the forecourt.
    Cross(m, fr.At(fr.width * 0.18f, b.roofHeight - 4.5f, 0.0f), fr.dir, {0, 1, 0}, fr.f.out, 4.5f,
          Paint::CrossRed, kGlow);
    Cross(m, fr.At(fr.width * 0.82f, b.roofHeight - 4.5f, 0.0f), fr.dir, {0, 1, 0}, fr.f.out, 4.5f,
          Paint::CrossRed, kGlow);
    const Tier& roof = b.tiers.back();
    const Vector3 rc{roof.rect.centerX(), roof.top, roof.rect.centerZ()};
    // The white slab is 0.1 thick and Cross lifts its face by 0.12, so the red shows just above
    // it. A thicker slab would swallow the cross.
    m.Box(kLit, rc - Vector3{6.0f, 0, 6.0f}, rc + Vector3{6.0f, 0.1f, 6.0f}, Paint::White, 1);
    Cross(m, rc + Vector3{0, 0.0f, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 9.0f, Paint::CrossRed,
          kLit);
    Sign(m, fr, c.groundFloorHeight + 4.6f, l.sign, 2.0f, Paint::CrossRed, -1.0f, 0.1f,
         Paint::White);
    // The canopy is 14 wide, 8 deep and 0.5 thick, centred on the front, with its underside 0.6
    // below the top of the ground floor.
    const Vector3 c0 = fr.At(fr.width * 0.5f - 7.0f, c.groundFloorHeight - 0.6f, 0.0f);
    const Vector3 span = fr.dir * 14.0f, out = fr.f.out * 8.0f;
    m.Panel(kLit, c0 + Vector3{0, 0.5f, 0}, span, out, {0, 1, 0}, Paint::White);
    m.Panel(kLit, c0, span, out, {0, -1, 0}, Paint::White);
    m.Panel(kLit, c0 + out, span, {0, 0.5f, 0}, fr.f.out, Paint::CrossRed);
    for (float u : {0.6f, 13.4f}) {
        // Taking the canopy's own height off again brings the post's foot back to the base of the
        // wall; the post's height is the same value, so it ends at the underside.
        m.Block(c0 + fr.dir * u + out * 0.92f - Vector3{0, c.groundFloorHeight - 0.6f, 0},
                {0.4f, c.groundFloorHeight - 0.6f, 0.4f}, 0.0f, Paint::MetalLight);
    }
    const Rect yard = FrontYard(b, city, 4.0f);
    Grounds(m, yard, c.kerbHeight, GroundTile::Plaza);
    const Frame yf = FrontOf(yard, b.front);
    for (float u : {3.0f, yf.width - 3.0f}) {
        m.Block(yf.At(u, c.kerbHeight, -6.0f), {2.2f, 0.6f, 2.2f}, 0.0f, Paint::Planter);
        m.Ball(kLit, yf.At(u, c.kerbHeight + 1.3f, -6.0f), {1.1f, 0.9f, 1.1f}, Paint::Leaf);
    }
}

void President(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityLayout& city) {
    const CityConfig& c = city.config;
    PlainBody(m, b, c, Facade::Marble, Facade::Marble, Paint::StoneWhite, 0);
    // The last tier carries the dome and sets where the portico goes, so the building needs at
    // least one tier.
    const Tier& middle = b.tiers.back();
    const Frame fr = FrontOf(b.footprint, b.front);
    const Frame mid = FrontOf(middle.rect, b.front);
    // Where the upper tier begins, measured along the front of the footprint. This lets the
    // portico and the sign be centred on that tier even if it isn't in the middle of the building.
    const float uMid = [&] {
        const Vector3 o = mid.f.origin;
        return Vector3::Dot(o - fr.f.origin, fr.dir);
    }();
    Portico(m, fr, uMid - 1.0f, uMid + mid.width + 1.0f, 4.0f, b.tiers.front().top - 1.5f, 8,
            Paint::StoneWhite, true);
    Sign(m, fr, b.tiers.front().top - 2.35f, l.sign, 0.9f, Paint::NeonGold, uMid + mid.width * 0.5f,
         4.05f);
    // The dome on its drum, and the flag above it.
    const Vector3 top{middle.rect.centerX(), middle.top, middle.rect.centerZ()};
    // The smaller side decides, so the dome fits a long tier too: 20 by 30 gives a radius of 8.4.
    const float r = std::min(middle.rect.width(), middle.rect.depth()) * 0.42f;
    const float drum = 4.0f;
    m.Cylinder(kLit, top, r, drum, 16, Paint::StoneWhite);
    for (int k = 0; k < 16; ++k) {
        const float a = 2.0f * engine::Mathf::PI * (static_cast<float>(k) + 0.5f) / 16.0f;
        m.Block(top + Vector3{std::sin(a) * (r + 0.15f), 0.3f, std::cos(a) * (r + 0.15f)},
                {0.5f, drum - 0.6f, 0.5f}, 0.0f, Paint::Marble);
    }
    m.Ball(kLit, top + Vector3{0, drum, 0}, {r, r * 0.95f, r}, Paint::Marble);
    // Starts at 0.9 of the radius, a little under the dome's 0.95, so its foot sinks into the
    // curve and leaves no gap. The flag's base adds the same terms plus the 1.6 of this cylinder.
    m.Cylinder(kLit, top + Vector3{0, drum + r * 0.9f, 0}, 0.9f, 1.6f, 8, Paint::StoneWhite);
    Flag(m, top + Vector3{0, drum + 1.6f + r * 0.9f, 0}, 4.0f, Paint::FlagRed, Paint::FlagBlue);
    // The lawn with its path and railing, and flags either side of the path.
    const Rect lawn = FrontYard(b, city, 6.0f);
    Grounds(m, lawn, c.kerbHeight, GroundTile::Grass);
    const Frame lf = FrontOf(lawn, b.front);
    // The path is 5 wide and runs from the sidewalk to the building. How far that is depends on
    // the front: the lawn's depth for south and north, its width for west and east. The corners
    // are sorted because the frame's axes may point in negative directions.
    const Rect path = [&] {
        const Vector3 a = lf.At(lf.width * 0.5f - 2.5f, 0, 0);
        const Vector3 d = lf.At(
            lf.width * 0.5f + 2.5f, 0,
            -(b.front == Side::South || b.front == Side::North ? lawn.depth() : lawn.width()));
        return Rect{std::min(a.x, d.x), std::min(a.z, d.z), std::max(a.x, d.x), std::max(a.z, d.z)};
    }();
    // Grounds lifts lawn and path alike, so the path needs its own 0.01 to lie on top of the
    // grass.
    Grounds(m, path, c.kerbHeight + 0.01f, GroundTile::Plaza);
    for (float u : {lf.width * 0.5f - 5.0f, lf.width * 0.5f + 5.0f}) {
        Flag(m, lf.At(u, c.kerbHeight, -2.0f), 9.0f, Paint::FlagBlue, Paint::White);
    }
    // Railings along the sidewalk, open at the path.
    for (const auto& [a, bb] : {std::pair{0.5f, lf.width * 0.5f - 3.0f},
                                std::pair{lf.width * 0.5f + 3.0f, lf.width - 0.5f}}) {
        m.Block(
            lf.At((a + bb) * 0.5f, c.kerbHeight + 1.2f, -0.2f),
            {std::fabs(lf.dir.x) * (bb - a) + 0.1f, 0.1f, std::fabs(lf.dir.z) * (bb - a) + 0.1f},
            0.0f, Paint::Black);
        for (float u = a; u <= bb; u += 0.6f) {
            m.Block(lf.At(u, c.kerbHeight, -0.2f), {0.07f, 1.3f, 0.07f}, 0.0f, Paint::Black);
        }
    }
}

void Gangsters(CityMeshBuilder& m, const Building& b, const CityLayout& city, CityRandom& rng) {
    const CityConfig& c = city.config;
    PlainBody(m, b, c, Facade::Derelict, Facade::Derelict, Paint::ParapetDark, 0);
    const Frame fr = FrontOf(b.footprint, b.front);
    // Graffiti, junk in the yard and a plank fence with a gap for a gate.
    Sign(m, fr, 1.0f, "GANG", 1.1f, Paint::NeonPink, fr.width * 0.3f, 0.02f);
    const Rect front = FrontYard(b, city, 5.0f);
    const Rect back = BackYard(b, 7.0f, 5.0f);
    // The box around both strips, which takes in the building itself, so the dirt and the fence go
    // all the way round it.
    const Rect yard{std::min(front.minX, back.minX), std::min(front.minZ, back.minZ),
                    std::max(front.maxX, back.maxX), std::max(front.maxZ, back.maxZ)};
    Grounds(m, yard, c.kerbHeight, GroundTile::Dirt);
    Fence(m, yard.Inset(0.2f), c.kerbHeight, 1.9f, Paint::WoodDark, b.front, 3.5f, true);
    for (int k = 0; k < 5; ++k) {
        // Braces evaluate from left to right, so x is drawn before z. Both are drawn before the
        // test below, so a skipped barrel uses up as many random numbers as a placed one, and
        // later users of the generator aren't shifted.
        const Vector3 p{rng.Range(yard.minX + 1.5f, yard.maxX - 1.5f), c.kerbHeight,
                        rng.Range(yard.minZ + 1.5f, yard.maxZ - 1.5f)};
        // Leaves out barrels inside the building or within 1.5 of it, so there may be fewer than
        // five.
        if (b.footprint.Inset(-1.5f).Contains(p.x, p.z)) {
            continue;
        }
        m.Cylinder(kLit, p, 0.45f, 1.1f, 8, k % 2 == 0 ? Paint::Rust : Paint::MetalDark);
    }
    const Frame yf = FrontOf(front, b.front);
    const Vector3 car = yf.At(yf.width * 0.25f, c.kerbHeight, -front.depth() * 0.0f - 3.5f);
    // Body and cabin share one heading so they stay square to each other; the cabin starts at 0.9,
    // the height of the body.
    m.Block(car, {4.2f, 0.9f, 2.0f}, SideHeading(b.front) + 90.0f, Paint::Rust);
    m.Block(car + Vector3{0, 0.9f, 0}, {2.2f, 0.6f, 1.8f}, SideHeading(b.front) + 90.0f,
            Paint::MetalDark);
    // A shed at the back.
    const Frame bf = FrontOf(back, b.front);
    m.Block(bf.At(bf.width * 0.75f, c.kerbHeight, -3.5f) + fr.f.out * 0.0f, {3.0f, 2.4f, 2.4f},
            0.0f, Paint::Plywood);
}

void Mafia(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityConfig& c) {
    PlainBody(m, b, c, Facade::Mafia, Facade::Mafia, Paint::Black, 0);
    const Tier& top = b.tiers.back();
    // A red crown round the top, a spire, and the name over the door.
    const Rect crown = top.rect;
    for (float h : {0.9f, 2.4f}) {
        // The rectangle is grown by 0.05 so that the red rings stand a little proud of the wall
        // line.
        Parapet(m, crown.Inset(-0.05f), top.top + h, 0.25f, 0.35f, Paint::NeonRed);
    }
    for (Side s : kSides) {
        const Frame fr = FrontOf(crown, s);
        // The step is a sixth of the side, so the posts spread evenly whatever the tier's width.
        for (float u = 0.0f; u <= fr.width; u += fr.width / 6.0f) {
            m.Block(fr.At(u, top.top, 0.1f), {0.3f, 2.7f, 0.3f}, 0.0f, Paint::Black);
        }
    }
    const Vector3 apex{crown.centerX(), top.top, crown.centerZ()};
    m.Cone(kLit, apex, 2.2f, 0.0f, 16.0f, 6, Paint::Black);
    m.Ball(kGlow, apex + Vector3{0, 16.0f, 0}, {0.6f, 0.6f, 0.6f}, Paint::NeonRed);
    const Frame fr = FrontOf(b.footprint, b.front);
    Sign(m, fr, b.tiers.front().top - 3.0f, l.sign, 2.4f, Paint::NeonRed, -1.0f, 0.08f);
}

void School(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityLayout& city) {
    const CityConfig& c = city.config;
    PlainBody(m, b, c, Facade::School, Facade::School, Paint::Cornice, 0);
    const Frame fr = FrontOf(b.footprint, b.front);
    Sign(m, fr, b.roofHeight - 2.6f, l.sign, 1.8f, Paint::NeonBlue, -1.0f, 0.1f, Paint::White);
    // A canopy over the door, and the playground behind with its fence and hoops.
    const Vector3 c0 = fr.At(fr.width * 0.5f - 4.0f, c.groundFloorHeight - 0.5f, 0.0f);
    m.Panel(kLit, c0 + Vector3{0, 0.35f, 0}, fr.dir * 8.0f, fr.f.out * 2.5f, {0, 1, 0},
            Paint::SchoolOrange);
    m.Panel(kLit, c0, fr.dir * 8.0f, fr.f.out * 2.5f, {0, -1, 0}, Paint::Cornice);
    const Rect yard = BackYard(b, 20.0f, 0.0f);
    Grounds(m, yard, c.kerbHeight, GroundTile::Court);
    // A gate of 0 closes the fence on all sides, including the one along the building.
    Fence(m, yard, c.kerbHeight, 2.2f, Paint::SignGreen, b.front, 0.0f, false);
    const Frame yf = FrontOf(yard, b.front);
    for (float u : {yf.width * 0.25f, yf.width * 0.75f}) {
        // Measured from the school's rear wall: 16 into a yard 20 deep leaves the hoops 4 from the
        // far fence.
        const Vector3 post = yf.At(u, c.kerbHeight, -yard.depth() * 0.0f - 16.0f);
        m.Block(post, {0.2f, 3.2f, 0.2f}, 0.0f, Paint::MetalDark);
        m.Block(post + Vector3{0, 3.0f, 0}, {1.2f, 0.9f, 0.1f}, SideHeading(b.front), Paint::White);
    }
    Flag(m, fr.At(fr.width * 0.15f, c.kerbHeight, 2.5f), 8.0f, Paint::FlagRed, Paint::White);
}

void Police(CityMeshBuilder& m, const Building& b, const Landmark& l, const CityLayout& city) {
    const CityConfig& c = city.config;
    PlainBody(m, b, c, Facade::Police, Facade::Police, Paint::PoliceBlue, 0);
    const Frame fr = FrontOf(b.footprint, b.front);
    Sign(m, fr, c.groundFloorHeight + 0.5f, l.sign, 2.0f, Paint::NeonWhite, -1.0f, 0.1f,
         Paint::PoliceBlue);
    // The light bar on the roof's front edge, and the apron for the patrol cars.
    for (int k = 0; k < 6; ++k) {
        // Offsets from -2.5 to 2.5 centre the six lamps on the front, red and blue in turn.
        m.Block(fr.At(fr.width * 0.5f - 2.5f + static_cast<float>(k), b.roofHeight + 0.9f, -0.4f),
                {0.9f, 0.45f, 0.45f}, 0.0f, k % 2 == 0 ? Paint::NeonRed : Paint::NeonBlue, kGlow);
    }
    const Rect yard = FrontYard(b, city, 0.0f);
    Grounds(m, yard, c.kerbHeight, GroundTile::Asphalt);
    const Frame yf = FrontOf(yard, b.front);
    for (float u = 2.0f; u < yf.width - 1.0f; u += 3.0f) {
        m.Panel(kLit, yf.At(u, c.kerbHeight + 0.04f, -1.0f), fr.f.out * -5.0f, fr.dir * 0.12f,
                {0, 1, 0}, Paint::LineYellow);
    }
}

// The pad is taken from city.helipad and not from the building, so the two must describe the same
// tower or the markings end up elsewhere.
void HelipadTower(CityMeshBuilder& m, const Building& b, const CityLayout& city) {
    PlainBody(m, b, city.config, Facade::GlassSilver, Facade::GlassSilver, Paint::MetalLight, 0);
    const Helipad& pad = city.helipad;
    const Vector3 c = pad.center;
    const float half = pad.size * 0.5f;
    m.Box(kLit, c - Vector3{half, 0, half}, c + Vector3{half, 0.3f, half}, Paint::HelipadDark, 1);
    // The slab is 0.3 thick; the ring lies 0.02 above it to stay visible.
    const float y = c.y + 0.32f;
    const int segments = 28;
    const float ring = half * 0.78f;
    // The circle is made of 28 flat strips, 1 wide, whose centre lines share end points because
    // the second angle uses k + 1. A pad of size 20 gives a ring radius of 7.8 and strips about
    // 1.75 long.
    for (int k = 0; k < segments; ++k) {
        const float a =
            2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(segments);
        const float a2 =
            2.0f * engine::Mathf::PI * static_cast<float>(k + 1) / static_cast<float>(segments);
        const Vector3 p0{c.x + std::sin(a) * ring, y, c.z + std::cos(a) * ring};
        const Vector3 p1{c.x + std::sin(a2) * ring, y, c.z + std::cos(a2) * ring};
        const Vector3 d = p1 - p0;
        const Vector3 side = Vector3::Cross({0, 1, 0}, d).normalized() * 0.5f;
        m.Panel(kLit, p0 - side, d, side * 2.0f, {0, 1, 0}, Paint::HelipadYellow);
    }
    const float h = half * 0.9f;
    // World z serves as the letter's up direction, which lays the H flat on the pad. The start is
    // moved back by half its height, and by about a third of it in x, to bring it to the centre.
    StrokeFont::Build(m, "H", c + Vector3{-h * 0.33f, 0.32f, -h * 0.5f}, {1, 0, 0}, {0, 0, 1}, h,
                      h * 0.2f, 0.02f, Paint::White, kLit);
    for (Side s : kSides) {
        const Frame fr = FrontOf(Rect{c.x - half, c.z - half, c.x + half, c.z + half}, s);
        // Lamps stand a quarter of the side apart; the strict comparison leaves out the one at the
        // far end.
        for (float u = 0.0f; u < fr.width; u += fr.width / 4.0f) {
            m.Ball(kGlow, fr.At(u, c.y + 0.35f, 0.0f) + Vector3{0, 0, 0}, {0.18f, 0.12f, 0.18f},
                   Paint::NeonGreen);
        }
    }
}

}  // namespace

// The helpers read tiers, footprint and front from b, and the sign text from l. Only the
// gangsters' house uses rng, so how far the generator moves on depends on the kind.
void BuildLandmark(CityMeshBuilder& mesh, const Building& b, const Landmark& l,
                   const CityLayout& city, CityRandom& rng) {
    const CityConfig& c = city.config;
    // There is no default case, so a compiler that checks switches over enums can report a kind
    // that was added without a builder.
    switch (l.kind) {
        case LandmarkKind::Bank:
            Bank(mesh, b, l, c);
            break;
        case LandmarkKind::Shop:
            Shop(mesh, b, l, city, Facade::ModernWhite, Facade::ShopGreen, Paint::NeonGreen,
                 Paint::White);
            break;
        case LandmarkKind::Jewellery:
            Shop(mesh, b, l, city, Facade::ModernCream, Facade::ShopBlue, Paint::NeonGold,
                 Paint::Black);
            break;
        case LandmarkKind::Gold:
            Shop(mesh, b, l, city, Facade::Stone, Facade::ShopYellow, Paint::NeonGold,
                 Paint::Black);
            break;
        case LandmarkKind::Hospital:
            Hospital(mesh, b, l, city);
            break;
        case LandmarkKind::President:
            President(mesh, b, l, city);
            break;
        case LandmarkKind::Gangsters:
            Gangsters(mesh, b, city, rng);
            break;
        case LandmarkKind::Mafia:
            Mafia(mesh, b, l, c);
            break;
        case LandmarkKind::School:
            School(mesh, b, l, city);
            break;
        case LandmarkKind::Police:
            Police(mesh, b, l, city);
            break;
        case LandmarkKind::Helipad:
            HelipadTower(mesh, b, city);
            break;
        // Count is the number of kinds and not a building, so nothing is drawn.
        case LandmarkKind::Count:
            break;
    }
}

}  // namespace content
