/*
 * Models the street props from simple solids, flat panels and stroke lettering, each with a
 * hand-set collider and mass. One CityMeshBuilder passes through all the prop functions, and each
 * ends in Finish, which takes the gathered shapes as a mesh. This relies on Take leaving the
 * builder empty, and a prop must be finished before the next one starts. All the work happens in
 * the constructor of PropMeshes; Model only looks up the result.
 */
#include "content/city/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/city/CityMeshBuilder.h"
#include "content/city/StrokeFont.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"

namespace content {
namespace {

using engine::Vector3;
constexpr auto kLit = CityMeshBuilder::kLit;
constexpr auto kGlow = CityMeshBuilder::kGlow;

// Take returns the mesh and fills the slot list through the pointer. The mesh is named after its
// kind, so the billboards of all adverts share one name. Size and centre are passed in, not
// measured from the shapes, so a change to a prop's shape needs its numbers checked as well.
PropModel Finish(CityMeshBuilder& m, PropKind kind, Vector3 size, Vector3 centre, float mass) {
    PropModel p;
    p.mesh = m.Take(std::string(PropObjectName(kind)), &p.slots);
    p.colliderSize = size;
    p.colliderCenter = centre;
    p.mass = mass;
    return p;
}

PropModel Tree(CityMeshBuilder& m) {
    m.Cone(kLit, {0, 0, 0}, 0.24f, 0.16f, 2.6f, 6, Paint::Trunk);
    m.Ball(kLit, {0, 3.6f, 0}, {1.9f, 1.6f, 1.9f}, Paint::Leaf);
    m.Ball(kLit, {0.8f, 4.4f, 0.3f}, {1.2f, 1.1f, 1.2f}, Paint::LeafLight);
    m.Ball(kLit, {-0.7f, 4.2f, -0.5f}, {1.3f, 1.1f, 1.3f}, Paint::LeafDark);
    m.Ball(kLit, {0.1f, 5.0f, -0.1f}, {0.9f, 0.8f, 0.9f}, Paint::Leaf);
    // The centre lies at half the height, so the box stands on the ground from 0 to 5.6. It is
    // narrower than the crown, which lets things pass through the outer leaves.
    return Finish(m, PropKind::Tree, {1.4f, 5.6f, 1.4f}, {0, 2.8f, 0}, 80.0f);
}

PropModel Palm(CityMeshBuilder& m) {
    // A tapering trunk in three rings, fronds drooping from its top.
    Vector3 at{0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // The rings start at radius 0.24, 0.20 and 0.16, and each ends where the next begins, so
        // the trunk tapers without steps and ends at height 6.6.
        const float r0 = 0.24f - 0.04f * static_cast<float>(k);
        m.Cone(kLit, at, r0, r0 - 0.04f, 2.2f, 6, Paint::PalmTrunk);
        // The collar fills the last 0.15 of its ring. It is slightly wider than the cone at that
        // height, so it stands out from the trunk.
        m.Cylinder(kLit, at + Vector3{0, 2.05f, 0}, r0 - 0.01f, 0.15f, 6, Paint::Trunk);
        at = at + Vector3{0, 2.2f, 0};
    }
    const Vector3 top = at;
    for (int k = 0; k < 7; ++k) {
        // Seven fronds share the full turn, about 51.4 degrees apart.
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / 7.0f;
        const Vector3 dir{std::sin(a), 0, std::cos(a)};
        const Vector3 side = Vector3::Cross({0, 1, 0}, dir).normalized() * 0.7f;
        // Each frond has two parts: the inner one rises by 0.35 to a point 1.6 out, and the outer
        // one drops to 0.9 below the trunk's top at 3.0 out, which makes the droop.
        const Vector3 mid = top + dir * 1.6f + Vector3{0, 0.35f, 0};
        const Vector3 tip = top + dir * 3.0f + Vector3{0, -0.9f, 0};
        // Each part is laid twice with opposite normals, so it shows from above and below, with a
        // darker underside.
        m.Panel(kLit, top - side * 0.3f, mid - top, side * 0.6f + side, {0, 1, 0}, Paint::PalmLeaf);
        m.Panel(kLit, top - side * 0.3f, mid - top, side * 0.6f + side, {0, -1, 0},
                Paint::LeafDark);
        m.Panel(kLit, mid - side * 0.5f, tip - mid, side, {0, 1, 0}, Paint::PalmLeaf);
        m.Panel(kLit, mid - side * 0.5f, tip - mid, side, {0, -1, 0}, Paint::LeafDark);
    }
    m.Ball(kLit, top + Vector3{0, -0.2f, 0}, {0.45f, 0.35f, 0.45f}, Paint::Trunk);
    // The box follows the trunk; the fronds reach 3.0 out and are not part of it.
    return Finish(m, PropKind::PalmTree, {0.9f, 7.0f, 0.9f}, {0.0f, 3.5f, 0.0f}, 90.0f);
}

PropModel Bench(CityMeshBuilder& m) {
    for (float x : {-0.75f, 0.75f}) {
        m.Box(kLit, {x - 0.05f, 0, -0.25f}, {x + 0.05f, 0.45f, 0.25f}, Paint::MetalDark);
        m.Box(kLit, {x - 0.05f, 0.45f, -0.3f}, {x + 0.05f, 0.9f, -0.22f}, Paint::MetalDark);
    }
    for (int k = 0; k < 3; ++k) {
        // The slats are centred at z = -0.2, -0.04 and 0.12. Each is 0.12 deep at a pitch of 0.16,
        // which leaves gaps of 0.04.
        const float z = -0.2f + 0.16f * static_cast<float>(k);
        m.Box(kLit, {-0.9f, 0.45f, z - 0.06f}, {0.9f, 0.5f, z + 0.06f}, Paint::BenchWood, 0);
    }
    for (int k = 0; k < 2; ++k) {
        // The back sits at negative z, so whoever sits on the bench looks along +z, the way the
        // prop faces.
        const float y = 0.6f + 0.16f * static_cast<float>(k);
        m.Box(kLit, {-0.9f, y, -0.3f}, {0.9f, y + 0.11f, -0.24f}, Paint::BenchWood, 0);
    }
    return Finish(m, PropKind::Bench, {1.85f, 0.95f, 0.65f}, {0, 0.47f, -0.02f}, 40.0f);
}

PropModel Sign(CityMeshBuilder& m) {
    m.Cylinder(kLit, {0, 0, 0}, 0.05f, 2.9f, 6, Paint::Pole);
    // A blue plate with a white arrow, and the street's name plate below it.
    m.Box(kLit, {-0.36f, 2.0f, 0.05f}, {0.36f, 2.72f, 0.09f}, Paint::SignWhite, 0);
    // The layers step forward by 0.005, from the white box at 0.09 to the blue at 0.095 and the
    // arrow at 0.1, as surfaces at equal depth would flicker. The blue is 0.08 smaller each way,
    // which leaves a white rim of 0.04.
    m.Quad(kLit, {0.32f, 2.04f, 0.095f}, {-0.64f, 0, 0}, {0, 0.64f, 0}, Paint::SignBlue);
    m.Quad(kLit, {0.2f, 2.32f, 0.1f}, {-0.4f, 0, 0}, {0, 0.08f, 0}, Paint::SignWhite);
    // The tip is at x = -0.34, beyond the shaft's end at -0.2, so the arrow points along -x.
    m.Triangle(kLit, {-0.22f, 2.22f, 0.1f}, {-0.22f, 2.5f, 0.1f}, {-0.36f + 0.02f, 2.36f, 0.1f},
               Paint::SignWhite);
    m.Box(kLit, {-0.45f, 1.55f, 0.02f}, {0.45f, 1.9f, 0.07f}, Paint::SignGreen, 0);
    return Finish(m, PropKind::Sign, {0.9f, 3.0f, 0.3f}, {0, 1.5f, 0.05f}, 15.0f);
}

PropModel BusStop(CityMeshBuilder& m) {
    const float w = 3.2f, h = 2.5f, d = 1.4f;
    m.Box(kLit, {-w * 0.5f, h, -d}, {w * 0.5f, h + 0.15f, 0.2f}, Paint::ShelterBlue, 0);
    // The right-hand posts start 0.1 further in, because each post grows by 0.1 along +x from this
    // value. Both sides then end flush with the roof at 1.6.
    for (float x : {-w * 0.5f, w * 0.5f - 0.1f}) {
        m.Box(kLit, {x, 0, -d}, {x + 0.1f, h, -d + 0.1f}, Paint::MetalDark);
        m.Box(kLit, {x, 0, 0.0f}, {x + 0.1f, h, 0.1f}, Paint::MetalDark);
        // A panel has one normal, so each glass wall is laid twice, facing out and in.
        m.Panel(kLit, {x + 0.05f, 0.3f, -d + 0.05f}, {0, 0, d - 0.1f}, {0, h - 0.5f, 0}, {1, 0, 0},
                Paint::ShelterGlass);
        m.Panel(kLit, {x + 0.05f, 0.3f, -d + 0.05f}, {0, 0, d - 0.1f}, {0, h - 0.5f, 0}, {-1, 0, 0},
                Paint::ShelterGlass);
    }
    m.Panel(kLit, {-w * 0.5f, 0.3f, -d + 0.05f}, {w, 0, 0}, {0, h - 0.5f, 0}, {0, 0, 1},
            Paint::ShelterGlass);
    // The back wall shows glass from inside the shelter and blue from behind.
    m.Panel(kLit, {-w * 0.5f, 0.3f, -d + 0.05f}, {w, 0, 0}, {0, h - 0.5f, 0}, {0, 0, -1},
            Paint::ShelterBlue);
    m.Box(kLit, {-1.2f, 0.45f, -d + 0.1f}, {1.2f, 0.52f, -d + 0.55f}, Paint::MetalLight, 0);
    // An advert panel glowing on one side and the stop's sign.
    m.Quad(kGlow, {w * 0.5f - 0.05f, 0.6f, -d + 0.2f}, {0, 0, d - 0.5f}, {0, 1.6f, 0},
           Paint::NeonWhite);
    m.Cylinder(kLit, {w * 0.5f + 0.4f, 0, 0.1f}, 0.05f, 3.0f, 6, Paint::Pole);
    m.Box(kLit, {w * 0.5f + 0.15f, 2.6f, 0.08f}, {w * 0.5f + 0.65f, 3.1f, 0.14f}, Paint::SignYellow,
          0);
    StrokeFont::Build(m, "BUS", {w * 0.5f + 0.2f, 2.72f, 0.15f}, {1, 0, 0}, {0, 1, 0}, 0.26f, 0.05f,
                      0.02f, Paint::Black, kLit);
    // The box runs from z = -1.45 to 0.25, as the shelter lies mostly behind the prop's origin.
    return Finish(m, PropKind::BusStop, {3.4f, 2.7f, 1.7f}, {0, 1.35f, -0.6f}, 300.0f);
}

PropModel Bin(CityMeshBuilder& m) {
    // Widens upwards from 0.27 to 0.31, and the rim at 0.33 still overhangs it.
    m.Cone(kLit, {0, 0, 0}, 0.27f, 0.31f, 0.85f, 8, Paint::BinGreen);
    m.Cylinder(kLit, {0, 0.85f, 0}, 0.33f, 0.08f, 8, Paint::MetalDark);
    return Finish(m, PropKind::Bin, {0.62f, 0.95f, 0.62f}, {0, 0.47f, 0}, 12.0f);
}

PropModel Hydrant(CityMeshBuilder& m) {
    m.Cylinder(kLit, {0, 0, 0}, 0.16f, 0.6f, 8, Paint::HydrantRed);
    m.Ball(kLit, {0, 0.62f, 0}, {0.17f, 0.14f, 0.17f}, Paint::HydrantRed);
    m.Box(kLit, {-0.26f, 0.38f, -0.06f}, {0.26f, 0.48f, 0.06f}, Paint::HydrantRed);
    m.Cylinder(kLit, {0, 0, 0}, 0.22f, 0.08f, 8, Paint::MetalDark);
    return Finish(m, PropKind::Hydrant, {0.5f, 0.8f, 0.4f}, {0, 0.4f, 0}, 60.0f);
}

PropModel Barrier(CityMeshBuilder& m) {
    for (float x : {-0.7f, 0.7f}) {
        m.Box(kLit, {x - 0.05f, 0, -0.25f}, {x + 0.05f, 1.0f, -0.15f}, Paint::MetalGrey);
        m.Box(kLit, {x - 0.05f, 0, 0.15f}, {x + 0.05f, 1.0f, 0.25f}, Paint::MetalGrey);
    }
    for (float y : {0.45f, 0.8f}) {
        for (int k = 0; k < 4; ++k) {
            // Four pieces of 0.4 join end to end from -0.8 to 0.8. Colours alternate by piece
            // number, so both rails start with orange.
            const float x0 = -0.8f + 0.4f * static_cast<float>(k);
            m.Box(kLit, {x0, y, -0.04f}, {x0 + 0.4f, y + 0.2f, 0.04f},
                  k % 2 == 0 ? Paint::BarrierOrange : Paint::White, 0);
        }
    }
    // The lamp is the barrier's only glowing shape, so it is what gives this mesh a second slot.
    m.Ball(kGlow, {0.75f, 1.08f, 0}, {0.08f, 0.08f, 0.08f}, Paint::NeonYellow);
    return Finish(m, PropKind::Barrier, {1.7f, 1.1f, 0.55f}, {0, 0.55f, 0}, 15.0f);
}

// The colours and words of one billboard. The words must not be empty, because Billboard works
// with their count minus one, which is unsigned.
struct Advert {
    Paint background;
    Paint text;
    Paint accent;
    std::string_view words;
};

constexpr Advert kAdvertList[PropMeshes::kAdverts] = {
    {Paint::SignBlue, Paint::NeonWhite, Paint::SignRed, "FROSTY COLA"},
    {Paint::AwningYellow, Paint::NeonRed, Paint::SignRed, "PIZZA"},
    {Paint::Black, Paint::NeonCyan, Paint::NeonCyan, "GLACIVAR"},
    {Paint::White, Paint::SignBlue, Paint::SignBlue, "SKY AIR"},
    {Paint::AwningGreen, Paint::NeonWhite, Paint::SignYellow, "CITY NEWS"},
    {Paint::MafiaRed, Paint::NeonYellow, Paint::NeonYellow, "BIG SALE"},
};

PropModel Billboard(CityMeshBuilder& m, const Advert& ad) {
    const float w = 7.6f, h = 3.4f, base = 5.0f;
    for (float x : {-2.6f, 2.6f}) {
        m.Box(kLit, {x - 0.15f, 0, -0.45f}, {x + 0.15f, base, -0.15f}, Paint::MetalGrey);
    }
    m.Box(kLit, {-w * 0.5f - 0.15f, base - 0.15f, -0.35f},
          {w * 0.5f + 0.15f, base + h + 0.15f, -0.05f}, Paint::MetalDark, 0);
    // The face looks along +z: seen from there, right is -x.
    m.Quad(kLit, {w * 0.5f, base, -0.04f}, {-w, 0, 0}, {0, h, 0}, ad.background);
    // The advert: a shape of its accent colour and its words across the board.
    const float textH =
        std::min(1.5f, (w - 1.0f) * StrokeFont::kGlyphHeight /
                           (static_cast<float>(ad.words.size() - 1) * StrokeFont::kAdvance +
                            StrokeFont::kGlyphWidth));
    // The height above is the one at which the words fill 6.6 of the board's 7.6, limited to 1.5
    // so that short words stay on the board. The width that results is needed to centre them.
    const float tw = StrokeFont::Width(ad.words, textH);
    // The bar lies 0.01 in front of the face, which itself lies 0.01 in front of the backing box,
    // so that no two of them share a depth.
    m.Quad(kLit, {w * 0.5f - 0.2f, base + 0.25f, -0.03f}, {-(w - 0.4f), 0, 0}, {0, 0.35f, 0},
           ad.accent);
    m.Quad(kLit, {-w * 0.5f + 1.1f, base + h - 1.1f, -0.03f}, {-0.8f, 0, 0}, {0, 0.8f, 0},
           ad.accent);
    // The words start at +tw / 2 and run along -x, which centres them and makes them read
    // correctly from the front.
    StrokeFont::Build(m, ad.words, {tw * 0.5f, base + (h - textH) * 0.55f, -0.03f}, {-1, 0, 0},
                      {0, 1, 0}, textH, textH * 0.16f, 0.05f, ad.text, kGlow);
    // Lamps on arms lighting the board from above.
    for (float x : {-2.2f, 2.2f}) {
        m.Box(kLit, {x - 0.05f, base + h + 0.1f, -0.3f}, {x + 0.05f, base + h + 0.2f, 0.9f},
              Paint::MetalDark);
        m.Box(kGlow, {x - 0.3f, base + h + 0.05f, 0.7f}, {x + 0.3f, base + h + 0.2f, 1.0f},
              Paint::LampGlow);
    }
    // The box covers the board, from 4.75 to 8.65 above the foot, and not the legs below it.
    return Finish(m, PropKind::Billboard, {w + 0.4f, h + 0.5f, 0.6f}, {0, base + h * 0.5f, -0.2f},
                  500.0f);
}

}  // namespace

// A new PropKind needs its own line here, otherwise its model keeps a null mesh.
PropMeshes::PropMeshes(const CityAtlas& atlas) {
    CityMeshBuilder m(atlas);
    models_[static_cast<size_t>(PropKind::Tree)] = Tree(m);
    models_[static_cast<size_t>(PropKind::PalmTree)] = Palm(m);
    models_[static_cast<size_t>(PropKind::Bench)] = Bench(m);
    models_[static_cast<size_t>(PropKind::Sign)] = Sign(m);
    models_[static_cast<size_t>(PropKind::BusStop)] = BusStop(m);
    models_[static_cast<size_t>(PropKind::Bin)] = Bin(m);
    models_[static_cast<size_t>(PropKind::Hydrant)] = Hydrant(m);
    models_[static_cast<size_t>(PropKind::Barrier)] = Barrier(m);
    for (int k = 0; k < kAdverts; ++k) {
        adverts_[static_cast<size_t>(k)] = Billboard(m, kAdvertList[k]);
    }
    // Shares the first advert's mesh, so the entry for billboards is filled like the others. Model
    // does not read it, as it answers billboards from adverts_.
    models_[static_cast<size_t>(PropKind::Billboard)] = adverts_[0];
}

const PropModel& PropMeshes::Model(PropKind kind, int advert) const {
    if (kind == PropKind::Billboard) {
        // Wraps any number into 0 to 5, negative ones included: 7 gives 1, and -1 gives 5.
        return adverts_[static_cast<size_t>(((advert % kAdverts) + kAdverts) % kAdverts)];
    }
    return models_[static_cast<size_t>(kind)];
}

}  // namespace content
