/*
 * Builds the gameplay icons from basic shapes and registers each with the render world under its
 * name. PaintHudIcons walks a table of names and drawing functions, gives each function a new
 * painter and passes on the finished texture. The drawing functions expect a painter in adding
 * mode and rely on the order of their steps, since a cut removes only what is already there and
 * later shapes can fill it again. The shadow alone bypasses the painter: it is black with a wide
 * soft edge, so its pixels are set directly.
 */
#include "content/gameplay/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/gameplay/HudIconPainter.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"

namespace content {
namespace {

using P = HudIconPainter;
using V = engine::Vector2;

constexpr int kSize = 128;

void Coin(P& p) {
    p.Disc({0, 0}, 0.82f);
    // Cutting stays in force for the bar below as well, so both the groove, from 0.575 to 0.665,
    // and the bar are holes in the disc.
    p.Cut().Ring({0, 0}, 0.62f, 0.09f);
    // A raised mark in the middle.
    p.Box({0, 0}, {0.14f, 0.36f}, 0.1f);
    p.Add();
}

void Flag(P& p) {
    p.Line({-0.5f, -0.85f}, {-0.5f, 0.8f}, 0.13f);
    // The cloth starts at -0.46, inside the pole's right edge at -0.435, so the two overlap and no
    // gap shows.
    p.Polygon({{-0.46f, 0.8f}, {0.72f, 0.45f}, {-0.46f, 0.08f}});
    p.Box({-0.5f, -0.84f}, {0.32f, 0.07f}, 0.06f);
}

void Car(P& p) {
    p.Box({0, -0.12f}, {0.86f, 0.26f}, 0.14f);
    p.Polygon({{-0.52f, 0.1f}, {-0.3f, 0.52f}, {0.34f, 0.52f}, {0.6f, 0.1f}});
    p.Cut();
    // The windows end at 0.16, just above the body's top at 0.14, so cutting them leaves the body
    // whole. The strip between 0.02 and 0.1 remains as the pillar.
    p.Polygon({{-0.38f, 0.16f}, {-0.24f, 0.42f}, {0.02f, 0.42f}, {0.02f, 0.16f}});
    p.Polygon({{0.1f, 0.16f}, {0.1f, 0.42f}, {0.3f, 0.42f}, {0.46f, 0.16f}});
    p.Add();
    // The wheel arches are cut before the wheels are added. Radius 0.26 against 0.18 leaves a
    // clear gap of 0.08 around each wheel.
    p.Cut().Disc({-0.48f, -0.4f}, 0.26f);
    p.Cut().Disc({0.5f, -0.4f}, 0.26f);
    p.Add().Disc({-0.48f, -0.4f}, 0.18f);
    p.Disc({0.5f, -0.4f}, 0.18f);
}

void HoverCar(P& p) {
    p.Box({0, -0.08f}, {0.86f, 0.22f}, 0.2f);
    p.Disc({0.02f, 0.14f}, 0.42f);
    p.Cut().Box({0.02f, -0.5f}, {0.9f, 0.36f}, 0.0f);
    // The box just cut trims the dome's underside but also removes the body below -0.14. The body
    // reaches down to -0.30, so it is painted again.
    p.Add().Box({0, -0.08f}, {0.86f, 0.22f}, 0.2f);
    p.Cut().Disc({0.02f, 0.16f}, 0.28f);
    p.Cut().Box({0.02f, -0.06f}, {0.5f, 0.06f}, 0.0f);
    p.Add();
    // The glow it floats on.
    p.Line({-0.55f, -0.52f}, {-0.2f, -0.52f}, 0.1f);
    p.Line({0.22f, -0.52f}, {0.57f, -0.52f}, 0.1f);
    p.Line({-0.35f, -0.72f}, {0.37f, -0.72f}, 0.08f);
}

// All measures scale around the given point, so one figure serves several icons. The head's lowest
// point is 0.16 above the point and the body's top 0.04, which leaves a neck gap of 0.12 times the
// scale. It paints in the painter's current mode.
void Person(P& p, V at, float scale) {
    p.Disc({at.x, at.y + 0.42f * scale}, 0.26f * scale);
    p.Box({at.x, at.y - 0.32f * scale}, {0.46f * scale, 0.36f * scale}, 0.3f * scale);
}

void Enemy(P& p) {
    Person(p, {0, -0.02f}, 1.25f);
    // A mask across the eyes.
    p.Cut().Box({0, 0.55f}, {0.3f, 0.06f}, 0.04f);
    p.Add();
}

void Rescue(P& p) {
    Person(p, {-0.34f, -0.1f}, 0.9f);
    // Clears a round space, taking a bite out of the figure's shoulder, so the plus sign stands
    // apart. Its arms reach 0.33 from the centre with their caps, which leaves 0.09 free around
    // them.
    p.Cut().Disc({0.42f, 0.3f}, 0.42f);
    p.Add().Line({0.42f, 0.04f}, {0.42f, 0.56f}, 0.14f);
    p.Line({0.16f, 0.3f}, {0.68f, 0.3f}, 0.14f);
}

void Helicopter(P& p) {
    p.Disc({-0.1f, -0.08f}, 0.42f);
    p.Box({0.2f, -0.08f}, {0.3f, 0.42f}, 0.4f);
    p.Line({0.3f, 0.0f}, {0.9f, 0.12f}, 0.13f);
    p.Line({0.88f, -0.05f}, {0.88f, 0.3f}, 0.1f);
    p.Line({-0.05f, 0.34f}, {-0.05f, 0.5f}, 0.1f);
    p.Line({-0.85f, 0.54f}, {0.75f, 0.54f}, 0.09f);
    p.Line({-0.5f, -0.68f}, {0.38f, -0.68f}, 0.08f);
    p.Line({-0.3f, -0.48f}, {-0.36f, -0.68f}, 0.07f);
    p.Line({0.16f, -0.48f}, {0.2f, -0.68f}, 0.07f);
    // The window is cut after all the parts are in place, as a shape added later could fill it
    // again.
    p.Cut().Box({-0.26f, 0.0f}, {0.18f, 0.16f}, 0.1f);
    p.Add();
}

void Clock(P& p) {
    p.Ring({0, 0}, 0.72f, 0.16f);
    p.Line({0, 0}, {0, 0.46f}, 0.12f);
    p.Line({0, 0}, {0.34f, -0.14f}, 0.12f);
    p.Box({0, 0.86f}, {0.18f, 0.06f}, 0.04f);
}

void Rope(P& p) {
    p.Ring({0.24f, 0.3f}, 0.42f, 0.13f);
    p.Line({-0.12f, 0.06f}, {-0.46f, -0.3f}, 0.13f);
    // The arc turns 230 degrees counter-clockwise and leaves its opening at the upper right. It
    // begins near (-0.55, -0.32), close enough to the end of the strand for their round caps to
    // join.
    p.Arc({-0.5f, -0.58f}, 0.26f, 0.12f, 100.0f, 330.0f);
}

void Pause(P& p) {
    p.Box({-0.28f, 0}, {0.15f, 0.6f}, 0.1f);
    p.Box({0.28f, 0}, {0.15f, 0.6f}, 0.1f);
}

void Map(P& p) {
    p.Disc({0, 0.24f}, 0.5f);
    // The upper corners lie just within the disc's edge, about 0.449 wide at that height, so the
    // sides run on from the circle without a step.
    p.Polygon({{-0.44f, 0.02f}, {0.44f, 0.02f}, {0, -0.86f}});
    p.Cut().Disc({0, 0.26f}, 0.2f);
    p.Add();
}

void Ice(P& p) {
    // Three strokes through the centre, at 90, 150 and 210 degrees, make the six arms.
    for (int k = 0; k < 3; ++k) {
        const float a = (90.0f + 60.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
        const V dir{std::cos(a), std::sin(a)};
        p.Line({-dir.x * 0.82f, -dir.y * 0.82f}, {dir.x * 0.82f, dir.y * 0.82f}, 0.12f);
        // Both ends of a stroke get a pair of barbs, set 45 degrees to either side of the arm. On
        // the upright stroke the upper pair starts at (0, 0.55) and ends at (-0.2, 0.75) and (0.2,
        // 0.75).
        for (float side : {1.0f, -1.0f}) {
            const V tip{dir.x * 0.55f * side, dir.y * 0.55f * side};
            const V n{-dir.y, dir.x};
            p.Line(tip, {tip.x + (dir.x * side + n.x) * 0.2f, tip.y + (dir.y * side + n.y) * 0.2f},
                   0.09f);
            p.Line(tip, {tip.x + (dir.x * side - n.x) * 0.2f, tip.y + (dir.y * side - n.y) * 0.2f},
                   0.09f);
        }
    }
}

void Fire(P& p) {
    p.Disc({0, -0.3f}, 0.52f);
    p.Polygon({{-0.5f, -0.2f}, {0.0f, 0.92f}, {0.5f, -0.2f}});
    p.Polygon({{0.2f, -0.1f}, {0.52f, 0.5f}, {0.5f, -0.3f}});
    // The disc and the triangle after it are both cut, so together they hollow out a smaller
    // flame.
    p.Cut().Disc({0, -0.44f}, 0.24f);
    p.Polygon({{-0.2f, -0.4f}, {0.0f, 0.18f}, {0.2f, -0.4f}});
    p.Add();
}

void Fist(P& p) {
    p.Box({0.05f, 0.18f}, {0.58f, 0.38f}, 0.2f);
    p.Box({0.05f, -0.42f}, {0.4f, 0.3f}, 0.12f);
    p.Cut();
    // The block runs from -0.53 to 0.63, so slots 0.29 apart divide it into four equal fingers.
    for (float x : {-0.24f, 0.05f, 0.34f}) {
        p.Line({x, 0.55f}, {x, 0.2f}, 0.06f);
    }
    p.Line({-0.53f, -0.02f}, {0.2f, -0.02f}, 0.07f);
    p.Add();
}

void Jump(P& p) {
    p.Polygon({{-0.5f, 0.12f}, {0, 0.78f}, {0.5f, 0.12f}});
    p.Box({0, -0.12f}, {0.16f, 0.3f}, 0.04f);
    p.Box({0, -0.72f}, {0.62f, 0.09f}, 0.08f);
}

void Sprint(P& p) {
    for (float x : {-0.36f, 0.22f}) {
        // Two strokes meet at x + 0.22 to form a chevron pointing right, and their round caps
        // close the joint.
        p.Line({x - 0.26f, 0.56f}, {x + 0.22f, 0.0f}, 0.18f);
        p.Line({x + 0.22f, 0.0f}, {x - 0.26f, -0.56f}, 0.18f);
    }
}

void Board(P& p) {
    p.Polygon({{-0.9f, 0.02f},
               {-0.7f, 0.2f},
               {0.72f, 0.2f},
               {0.92f, 0.02f},
               {0.72f, -0.14f},
               {-0.7f, -0.14f}});
    p.Line({-0.45f, -0.38f}, {-0.1f, -0.38f}, 0.12f);
    p.Line({0.14f, -0.38f}, {0.5f, -0.38f}, 0.12f);
    p.Line({-0.25f, -0.6f}, {0.3f, -0.6f}, 0.09f);
    // At scale 0.42 the rider's head tops out near 0.91, still inside the picture, and the body
    // ends at 0.33, above the deck's top at 0.2.
    Person(p, {0.0f, 0.62f}, 0.42f);
}

void Bike(P& p) {
    p.Polygon({{-0.86f, -0.1f},
               {-0.6f, 0.2f},
               {0.3f, 0.24f},
               {0.8f, -0.02f},
               {0.56f, -0.26f},
               {-0.6f, -0.28f}});
    p.Box({-0.28f, 0.3f}, {0.3f, 0.08f}, 0.06f);
    p.Line({0.36f, 0.2f}, {0.56f, 0.58f}, 0.1f);
    p.Line({0.46f, 0.58f}, {0.7f, 0.58f}, 0.1f);
    p.Line({-0.55f, -0.48f}, {-0.1f, -0.48f}, 0.1f);
    p.Line({0.12f, -0.48f}, {0.55f, -0.48f}, 0.1f);
}

void GetOut(P& p) {
    p.Box({-0.25f, 0}, {0.46f, 0.72f}, 0.08f);
    // Hollows the door out to a frame 0.14 thick. The arrow has to follow, because its tail starts
    // within the opening and would be cut away with it.
    p.Cut().Box({-0.25f, 0}, {0.32f, 0.58f}, 0.02f);
    p.Add().Line({-0.08f, 0}, {0.62f, 0}, 0.14f);
    p.Polygon({{0.46f, 0.3f}, {0.9f, 0}, {0.46f, -0.3f}});
}

void StarFull(P& p) {
    p.Star({0, -0.04f}, 0.92f, 0.4f);
}

void StarOutline(P& p) {
    p.Star({0, -0.04f}, 0.92f, 0.4f);
    // The smaller star removes the inside and leaves only the rim.
    p.Cut().Star({0, -0.02f}, 0.66f, 0.28f);
    p.Add();
}

void Gun(P& p) {
    p.Box({0.08f, 0.24f}, {0.78f, 0.16f}, 0.06f);
    p.Polygon({{-0.52f, 0.12f}, {-0.16f, 0.12f}, {-0.3f, -0.66f}, {-0.7f, -0.66f}});
    p.Ring({-0.02f, -0.02f}, 0.16f, 0.07f);
    p.Cut().Box({0.08f, 0.5f}, {0.9f, 0.1f}, 0.0f);
    // The sight reaches up into the strip cleared just before, from 0.4 to 0.6, so it must be
    // added after that cut.
    p.Add().Box({0.78f, 0.44f}, {0.05f, 0.08f}, 0.02f);
}

void Hero(P& p) {
    Person(p, {0, -0.05f}, 1.2f);
    // The cape's collar and the chest's mark.
    p.Cut().Polygon({{-0.14f, -0.2f}, {0, 0.0f}, {0.14f, -0.2f}, {0, -0.4f}});
    p.Add();
}

void Home(P& p) {
    p.Polygon({{-0.86f, 0.02f}, {0, 0.82f}, {0.86f, 0.02f}});
    p.Box({0, -0.36f}, {0.56f, 0.46f}, 0.04f);
    // The door's lower edge matches the wall's, both at -0.82, so the doorway is open at the
    // bottom.
    p.Cut().Box({0, -0.5f}, {0.16f, 0.32f}, 0.04f);
    p.Add();
}

void Restart(P& p) {
    // The arc sweeps 310 degrees from 70 round to 20, leaving a gap of 50 degrees. The arrowhead
    // below covers its starting end.
    p.Arc({0, 0}, 0.6f, 0.17f, 70.0f, 20.0f);
    p.Polygon({{0.08f, 0.36f}, {0.36f, 0.86f}, {0.62f, 0.34f}});
}

void Next(P& p) {
    p.Polygon({{-0.62f, 0.62f}, {0.2f, 0}, {-0.62f, -0.62f}});
    p.Box({0.5f, 0}, {0.13f, 0.62f}, 0.05f);
}

void Play(P& p) {
    p.Polygon({{-0.45f, 0.72f}, {0.75f, 0}, {-0.45f, -0.72f}});
}

void Video(P& p) {
    p.Box({-0.14f, 0}, {0.6f, 0.44f}, 0.14f);
    p.Polygon({{0.4f, 0.0f}, {0.9f, 0.34f}, {0.9f, -0.34f}});
    p.Cut().Polygon({{-0.32f, 0.22f}, {0.08f, 0}, {-0.32f, -0.22f}});
    p.Add();
}

void Arrow(P& p, float angle) {
    const float a = angle * 3.14159265f / 180.0f;
    // The arrow is laid out pointing right and each corner is turned counter-clockwise, so at 90
    // degrees the tip (0.78, 0) moves to (0, 0.78) and points up.
    const auto turn = [a](V v) {
        return V{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
    };
    p.Polygon({turn({0.78f, 0}), turn({-0.1f, 0.7f}), turn({-0.1f, -0.7f})});
    p.Line(turn({-0.7f, 0}), turn({0.0f, 0}), 0.3f);
}

void Briefing(P& p) {
    p.Box({0, 0}, {0.62f, 0.8f}, 0.12f);
    p.Cut();
    for (float y : {0.42f, 0.14f, -0.14f}) {
        p.Line({-0.36f, y}, {0.36f, y}, 0.09f);
    }
    // The last line stops at 0.08 where the others reach 0.36, like the end of a paragraph.
    p.Line({-0.36f, -0.42f}, {0.08f, -0.42f}, 0.09f);
    p.Add();
}

std::shared_ptr<engine::Texture2D> Shadow() {
    auto t = std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color{0, 0, 0, 0});
    const float half = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full strength holds out to 0.7 of the radius and falls to nothing at 1. Squaring
            // softens the outer end: at 0.85 the ramp gives 0.5 and the opacity is 0.25.
            const float a = std::clamp((1.0f - d) / 0.3f, 0.0f, 1.0f);
            t->SetPixel(x, y, {0, 0, 0, a * a});
        }
    }
    t->Apply();
    return t;
}

}  // namespace

void PaintHudIcons(engine::Runtime& runtime) {
    using namespace hud_icons;
    // The function wrapper lets plain functions share the table with the lambdas that fix an
    // arrow's angle. A new icon needs a name in hud_icons and a row here.
    const struct {
        const char* name;
        std::function<void(P&)> paint;
    } kIcons[] = {
        {kCoin, Coin},
        {kFlag, Flag},
        {kCar, Car},
        {kEnemy, Enemy},
        {kHelicopter, Helicopter},
        {kClock, Clock},
        {kRope, Rope},
        {kPause, Pause},
        {kMap, Map},
        {kIce, Ice},
        {kFire, Fire},
        {kFist, Fist},
        {kJump, Jump},
        {kSprint, Sprint},
        {kBoard, Board},
        {kBike, Bike},
        {kHoverCar, HoverCar},
        {kGetOut, GetOut},
        {kStar, StarFull},
        {kStarOutline, StarOutline},
        {kGun, Gun},
        {kHero, Hero},
        {kHome, Home},
        {kRestart, Restart},
        {kNext, Next},
        {kPlay, Play},
        {kVideo, Video},
        {kArrowLeft, [](P& p) { Arrow(p, 180.0f); }},
        {kArrowRight, [](P& p) { Arrow(p, 0.0f); }},
        {kArrowUp, [](P& p) { Arrow(p, 90.0f); }},
        {kArrowDown, [](P& p) { Arrow(p, 270.0f); }},
        {kRescue, Rescue},
        {kBriefing, Briefing},
    };
    engine::RenderWorld& world = engine::RenderWorld::Of(runtime);
    for (const auto& icon : kIcons) {
        // A new painter for each icon starts transparent and in adding mode, so neither pixels nor
        // a cut left in force carry over.
        P painter(kSize);
        icon.paint(painter);
        world.SetPicture(icon.name, painter.Finish());
    }
    world.SetPicture(kShadow, Shadow());
}

}  // namespace content
