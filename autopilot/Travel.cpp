/*
 * Brings the hero on foot to a point anywhere in the city, in legs of walking, roping and
 * dropping. Reach looks afresh at where the hero and the point are before each leg and picks the
 * move that fits, so a failed leg just leads to another choice. GetDown handles leaving a mapped
 * roof and hands over to StepOffTheTop when there is none under the feet. Success is judged by the
 * hero's position in the end, not by what the single walks report.
 */
#include "autopilot/Travel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Rope.h"
#include "autopilot/Walk.h"
#include "hero/GlacivarPlayer.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using content::Building;
using engine::Vector3;

constexpr int kMaxLegs = 8;  // walks, ropes and drops tried before giving up

Vector3 HeroFeet(const Pilot& p) {
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    return hero != nullptr ? hero->transform()->position() : p.eyes.PlayerPosition();
}

// The height limit keeps a spot in the street from counting as arrival at a point on the roof
// straight above it.
bool Arrived(const Vector3& at, const Vector3& point, float arrive) {
    return FlatDistance(at, point) < arrive && std::fabs(at.y - point.y) < 2.5f;
}

// The tier whose roof the feet stand on.
const content::Tier* TierUnder(const Building& b, const Vector3& feet) {
    const content::Tier* best = nullptr;
    for (const content::Tier& t : b.tiers) {
        // The highest fitting tier wins, with 0.6 m of tolerance below its top. With tops at 10
        // and 18, feet at 17.5 stand on the upper tier, while feet at 17.3 are counted to the
        // lower one.
        if (t.rect.Contains(feet.x, feet.z) && feet.y > t.top - 0.6f &&
            (best == nullptr || t.top > best->top)) {
            best = &t;
        }
    }
    return best;
}

}  // namespace

Task StepOffTheTop(Pilot& p, Vector3 towards) {
    engine::NavMesh* nav = p.eyes.Nav();
    const Vector3 feet = HeroFeet(p);
    engine::NavMeshHit ground;
    // Nav mesh found within 1.5 m could still be a ledge above or below, so its height must also
    // lie within a metre of the feet. Without a nav mesh there is nothing to test, and the task
    // ends as done.
    if (nav == nullptr ||
        (nav->SamplePosition(feet, ground, 1.5f) && std::fabs(ground.position.y - feet.y) < 1.0f)) {
        co_return true;  // on walkable ground already
    }
    Vector3 way = Flat(towards - feet);
    // Less than a metre of horizontal distance gives no useful direction, so the hero leaves the
    // way he faces.
    if (way.sqrMagnitude() < 1.0f) {
        way = p.eyes.PlayerFacing();
    }
    const double until = p.Time() + 4.0;
    while (p.Time() < until && HeroFeet(p).y > feet.y - 1.5f) {
        p.hands.Move(StickFor(p, way));
        co_await NextFrame();
    }
    const double fall = p.Time() + 8.0;
    while (p.Time() < fall) {
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            co_return false;
        }
        // A wall caught during the fall would hold the hero up, so the stick is pulled back to
        // climb down it.
        if (hero->IsInclimb) {
            p.hands.Move({0.0f, -1.0f});
        } else if (hero->controller && hero->controller->isGrounded) {
            break;
        }
        co_await NextFrame();
    }
    // Landing is not enough, the hero must have come down: from a height of 12 he has to end below
    // 10.5.
    co_return HeroFeet(p).y < feet.y - 1.5f;
}

Task GetDown(Pilot& p, Vector3 towards) {
    const content::CityLayout* city = p.eyes.City();
    engine::NavMesh* nav = p.eyes.Nav();
    if (city == nullptr || nav == nullptr || p.eyes.Hero() == nullptr) {
        co_return false;
    }
    const Vector3 feet = HeroFeet(p);
    const Building* b = RoofUnder(*city, feet, 2.5f);
    if (b == nullptr) {
        co_return co_await StepOffTheTop(p, towards);
    }
    const content::Tier* tier = TierUnder(*b, feet);
    if (tier == nullptr) {
        tier = &TopTier(*b);
    }
    std::vector<Wall> walls = WallsOf(tier->rect);
    // How far `towards` lies out in front of a wall's middle. For walls at x = 10 and x = -10
    // facing outwards and a target at x = 30, the values are 20 and -40, so the first wall is
    // tried first.
    auto facing = [&](const Wall& w) {
        return Vector3::Dot(Flat(towards) - (w.a + w.b) * 0.5f, w.normal);
    };
    std::sort(walls.begin(), walls.end(),
              [&](const Wall& x, const Wall& y) { return facing(x) > facing(y); });
    for (const Wall& wall : walls) {
        const Vector3 edge = wall.Nearest(towards, tier->top, 2.0f);
        const Vector3 below = edge + wall.normal * 2.5f;
        engine::NavMeshHit landing;
        // The search starts at the tier's foot. A landing less than 2 m below the top would be no
        // way down, so that side is passed over.
        if (!nav->SamplePosition({below.x, tier->bottom, below.z}, landing, 3.0f) ||
            landing.position.y > tier->top - 2.0f ||
            city->waterfront.water.Contains(landing.position.x, landing.position.z)) {
            continue;  // no dry ground below this side
        }
        WalkOptions walk;
        walk.arrive = 1.2f;
        walk.partial = true;
        walk.sprint = false;
        walk.seconds = 30.0;
        // The walk aims a metre inside the edge and may end short of it, as walkable ground need
        // not reach that far. Its result is not used, because the push outwards below covers the
        // rest.
        co_await WalkTo(p, edge - wall.normal * 1.0f, walk);
        // Off the edge, and down.
        const double until = p.Time() + 3.0;
        while (p.Time() < until && HeroFeet(p).y > tier->top - 1.0f) {
            p.hands.Move(StickFor(p, wall.normal));
            co_await NextFrame();
        }
        const double fall = p.Time() + 8.0;
        while (p.Time() < fall) {
            const game::GlacivarPlayer* hero = p.eyes.Hero();
            if (hero == nullptr) {
                co_return false;
            }
            if (hero->IsInclimb) {
                // Grabbed the wall on the way: climb down it instead.
                p.hands.Move({0.0f, -1.0f});
            } else if (hero->controller && hero->controller->isGrounded) {
                break;
            }
            co_await NextFrame();
        }
        // A lower tier of the same building counts as down too; Reach then calls this again from
        // there. If the hero is still up, the next side is tried.
        if (RoofUnder(*city, HeroFeet(p), 2.5f) != b || HeroFeet(p).y < tier->top - 2.0f) {
            co_return true;
        }
    }
    p.Note("down: no side of " + b->name + " to step off");
    co_return false;
}

Task Reach(Pilot& p, Vector3 point, ReachOptions options) {
    // The time is checked between legs only. GetDown and StepOffTheTop keep their own limits, so
    // the task can end somewhat after the deadline.
    const double deadline = p.Time() + options.seconds;
    const content::CityLayout* city = p.eyes.City();
    if (city == nullptr) {
        co_return false;
    }
    for (int leg = 0; leg < kMaxLegs && p.Time() < deadline; ++leg) {
        if (p.eyes.Hero() == nullptr) {
            co_return false;
        }
        const Vector3 feet = HeroFeet(p);
        if (Arrived(feet, point, options.arrive)) {
            co_return true;
        }
        const Building* goalRoof = RoofUnder(*city, point, 4.0f);
        const Building* heroRoof = RoofUnder(*city, feet, 2.5f);
        const double left = deadline - p.Time();
        if (CanWalkTo(p, point, options.arrive + 0.5f)) {
            WalkOptions walk;
            walk.arrive = options.arrive;
            walk.seconds = left;
            co_await WalkTo(p, point, walk);
            continue;
        }
        if (goalRoof != nullptr && goalRoof == heroRoof) {
            // On that roof already, with the point just beyond the walkable middle.
            WalkOptions walk;
            walk.arrive = options.arrive;
            walk.partial = true;
            walk.seconds = std::min(left, 20.0);
            co_await WalkTo(p, point, walk);
            // A second of plain pushing carries the hero past the end of the walkable area, where
            // no path leads.
            co_await WalkStraight(p, point - HeroFeet(p), 1.0);
            continue;
        }
        if (goalRoof != nullptr) {
            const bool roped = co_await RopeOntoRoof(p, goalRoof, point, std::min(left, 60.0));
            if (!roped && heroRoof != nullptr) {
                co_await GetDown(p, point);  // try again from the street
            }
            continue;
        }
        if (heroRoof != nullptr) {
            co_await GetDown(p, point);
            continue;
        }
        // Neither end is on a mapped roof and no path joins them. The hero leaves whatever he
        // stands on and walks as near as he can, so that the next leg plans from a better spot.
        co_await StepOffTheTop(p, point);
        WalkOptions walk;
        walk.arrive = options.arrive;
        walk.partial = true;
        walk.seconds = std::min(left, 30.0);
        co_await WalkTo(p, point, walk);
    }
    // The loop tests for arrival only at the start of a leg, so the last leg's outcome is tested
    // here.
    co_return Arrived(HeroFeet(p), point, options.arrive);
}

}  // namespace autopilot
