#include "autopilot/Rope.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "autopilot/Aim.h"
#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/Walk.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"
#include "ui/PlayUI.h"

namespace autopilot {
namespace {

using content::Building;
using engine::Vector3;

constexpr float kMeterFloor = 0.1f;   // the rope refuses to go at or below this fill
constexpr float kPivotHeight = 1.6f;  // the view looks from about this high over the feet
constexpr float kReachMargin = 3.0f;  // metres kept inside the rope's reach
constexpr float kTiltMargin = 4.0f;   // degrees kept inside the view's tilt
constexpr float kUnderEdge[] = {2.5f, 4.0f, 7.0f};  // wall heights tried below a roof's edge
// From just under a roof's height the wall's top itself: the flight ends over the edge and the
// hero walks on; a last resort, as an aim a little high goes over the roof.
constexpr float kJustUnderEdge = 0.6f;
constexpr float kWallInset = 1.5f;     // metres kept from a wall's corners
constexpr float kVantageSlope = 1.1f;  // tan of the climb angle a vantage point looks up at
constexpr float kArrivalLift = 0.5f;   // a flight ends with the hero lifted this much
constexpr float kChestHeight = 1.2f;   // where the climb action looks for a wall
constexpr float kGrabNear = 0.0f;      // the gap to the wall a flight must end in, metres
constexpr float kGrabFar = 0.95f;
constexpr float kStepTolerance = 0.015f;  // how close the feet get to a spot to throw from

game::Player* Rope() {
    return game::Player::Instance;
}

bool OnRoofOf(const Pilot& p, const Building& b) {
    const content::CityLayout* city = p.eyes.City();
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    if (city == nullptr || hero == nullptr || hero->IsInclimb) {
        return false;
    }
    return RoofUnder(*city, hero->transform()->position(), 2.5f) == &b;
}

// Whether a straight line from `from` reaches `to` on `object` with nothing of the rope's
// layers in front of it.
bool InSight(Pilot& p, const Vector3& from, const Vector3& to, const engine::GameObject* object) {
    const game::Player* rope = Rope();
    if (rope == nullptr) {
        return false;
    }
    const Vector3 d = to - from;
    const float length = d.magnitude();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p.runtime, from, d / length, hit, length + 1.0f,
                                  rope->ropeLayerMask)) {
        return false;
    }
    return hit.gameObject() == object && hit.distance > length - 1.2f;
}

bool Tried(const std::vector<Vector3>& tried, const Vector3& point) {
    for (const Vector3& t : tried) {
        if (Vector3::Distance(t, point) < 1.0f) {
            return true;
        }
    }
    return false;
}

std::optional<Vector3> BestSpot(Pilot& p, const Building& b, const Vector3& near,
                                const std::vector<Vector3>& tried) {
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    if (hero == nullptr || camera == nullptr || !b.object) {
        return std::nullopt;
    }
    const Vector3 feet = hero->transform()->position();
    const Vector3 pivot = feet + Vector3(0.0f, kPivotHeight, 0.0f);
    const content::Tier& tier = TopTier(b);
    const float roof = tier.top;
    struct Candidate {
        Vector3 point;
        float under;  // metres below the edge
    };
    std::vector<Candidate> candidates;
    if (pivot.y > roof + 0.5f) {
        const float inset = std::min({2.5f, tier.rect.width() * 0.4f, tier.rect.depth() * 0.4f});
        const content::Rect inner = tier.rect.Inset(inset);
        for (const Vector3& basis : {near, pivot}) {
            candidates.push_back({{std::clamp(basis.x, inner.minX, inner.maxX), roof,
                                   std::clamp(basis.z, inner.minZ, inner.maxZ)},
                                  0.0f});
        }
    }
    for (const Wall& wall : WallsOf(tier.rect)) {
        if (Vector3::Dot(Flat(pivot) - wall.a, wall.normal) < 1.5f) {
            continue;  // the hero is not in front of this wall
        }
        for (const float under : kUnderEdge) {
            if (roof - under < feet.y + 1.0f) {
                continue;
            }
            for (const Vector3& basis : {pivot, near}) {
                candidates.push_back({wall.Nearest(basis, roof - under, kWallInset), under});
            }
        }
        if (roof - kJustUnderEdge > feet.y + 0.3f && pivot.y > roof - 6.0f) {
            const float under = kJustUnderEdge;
            for (const Vector3& basis : {pivot, near}) {
                candidates.push_back({wall.Nearest(basis, roof - under, kWallInset), under});
            }
        }
    }
    const float reach = RopeReach(p) - kReachMargin;
    std::optional<Vector3> best;
    float bestScore = 1e9f;
    for (const Candidate& c : candidates) {
        if (Tried(tried, c.point)) {
            continue;
        }
        const Vector3 d = c.point - pivot;
        const float distance = d.magnitude();
        const float pitch = AnglesOf(d).pitch;
        if (distance > reach || pitch < camera->minPitch + kTiltMargin ||
            pitch > camera->maxPitch - kTiltMargin || !InSight(p, pivot, c.point, b.object.get())) {
            continue;
        }
        // Higher is less to climb; nearer is a surer aim.
        const float score =
            c.under * 2.0f + distance * 0.1f + (c.under == kJustUnderEdge ? 30.0f : 0.0f);
        if (score < bestScore) {
            bestScore = score;
            best = c.point;
        }
    }
    return best;
}

// A spot on the hero's walkable ground in front of one of the building's walls from which that
// wall, just below its edge, is in reach and in sight: the nearest such spot to the hero.
std::optional<Vector3> Vantage(Pilot& p, const Building& b) {
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    engine::NavMesh* nav = p.eyes.Nav();
    if (hero == nullptr || camera == nullptr || nav == nullptr || !b.object) {
        return std::nullopt;
    }
    const Vector3 feet = hero->transform()->position();
    const content::Tier& tier = TopTier(b);
    const float reach = RopeReach(p) - kReachMargin;
    std::optional<Vector3> best;
    float bestScore = 1e9f;
    for (const Wall& wall : WallsOf(tier.rect)) {
        const float rise = std::max(0.0f, tier.top - kUnderEdge[0] - kPivotHeight - feet.y);
        for (const float out : {rise / kVantageSlope, rise / kVantageSlope * 1.5f, rise * 0.6f}) {
            for (const float along : {0.2f, 0.5f, 0.8f}) {
                const Vector3 onWall = wall.a + (wall.b - wall.a) * along;
                const Vector3 base = Vector3{onWall.x, feet.y, onWall.z} +
                                     wall.normal * std::clamp(out, 6.0f, 45.0f);
                engine::NavMeshHit ground;
                if (!nav->SamplePosition(base, ground, 5.0f)) {
                    continue;
                }
                const Vector3 eye = ground.position + Vector3(0.0f, kPivotHeight, 0.0f);
                const Vector3 aim = wall.Nearest(eye, tier.top - kUnderEdge[0], kWallInset);
                const float walk = FlatDistance(feet, ground.position);
                const float pitch = AnglesOf(aim - eye).pitch;
                if (walk >= bestScore || Vector3::Distance(eye, aim) > reach ||
                    pitch < camera->minPitch + kTiltMargin ||
                    Vector3::Dot(Flat(eye) - wall.a, wall.normal) < 1.5f ||
                    !InSight(p, eye, aim, b.object.get()) || !CanWalkTo(p, ground.position)) {
                    continue;
                }
                best = ground.position;
                bestScore = walk;
            }
        }
    }
    return best;
}

// A roof on the way: a building near the target, not much lower than it, onto which the rope
// goes from where the hero is; from up there the target's walls or roof come in sight.
const Building* SteppingStone(Pilot& p, const Building& target) {
    const content::CityLayout* city = p.eyes.City();
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    if (city == nullptr || hero == nullptr) {
        return nullptr;
    }
    const Vector3 feet = hero->transform()->position();
    const Building* standing = RoofUnder(*city, feet, 2.5f);
    const content::Rect& goal = TopTier(target).rect;
    std::vector<std::pair<float, const Building*>> near;
    for (const Building& b : city->buildings) {
        const content::Rect& r = TopTier(b).rect;
        const float gapX = std::max({0.0f, r.minX - goal.maxX, goal.minX - r.maxX});
        const float gapZ = std::max({0.0f, r.minZ - goal.maxZ, goal.minZ - r.maxZ});
        const float gap = std::sqrt(gapX * gapX + gapZ * gapZ);
        if (&b == &target || &b == standing || gap > 30.0f ||
            TopTier(b).top < TopTier(target).top - 6.0f) {
            continue;
        }
        near.push_back({gap, &b});
    }
    std::sort(near.begin(), near.end());
    for (const auto& entry : near) {
        const content::Tier& top = TopTier(*entry.second);
        if (BestSpot(p, *entry.second, {top.rect.centerX(), top.top, top.rect.centerZ()}, {})) {
            return entry.second;
        }
    }
    return nullptr;
}

// How far from the wall a flight from `feet` to the catch ends, and whether the hero can grab
// the wall there: close in front of it, with the chest still below its top.
float GrabGap(const Vector3& feet, const RopeCatch& c, float step, float wallTop) {
    const Vector3 end = FlightEnd(feet, c.point, step);
    const float chest = end.y + kArrivalLift + kChestHeight;
    return chest < wallTop - 0.3f ? Vector3::Dot(end - c.point, c.normal) : -1.0f;
}

bool GrabsWall(const Vector3& feet, const RopeCatch& c, float step, float wallTop) {
    const float gap = GrabGap(feet, c, step, wallTop);
    return gap >= kGrabNear && gap <= kGrabFar;
}

// Walks the feet onto `spot` within a few centimetres, the view kept on `look`.
Task StepTo(Pilot& p, Vector3 spot, Vector3 look) {
    const double until = p.Time() + 3.0;
    while (p.Time() < until) {
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            co_return false;
        }
        const Vector3 off = Flat(spot - hero->transform()->position());
        const float distance = off.magnitude();
        TurnTowards(p, look, 3.0f);
        if (distance < kStepTolerance) {
            co_await NextFrame();  // let it settle
            co_return true;
        }
        const engine::Vector2 stick = StickFor(p, off);
        const float speed = std::clamp(distance * 1.5f, 0.12f, 1.0f);
        p.hands.Move({stick.x * speed, stick.y * speed});
        co_await NextFrame();
    }
    co_return false;
}

// Finds where to stand, along the line away from the wall, for a flight that ends grabbing it
// with the gap in the middle of what grabs; the nearest such spot with ground under it.
std::optional<Vector3> GrabbingSpot(Pilot& p, const Vector3& feet, const RopeCatch& c, float step,
                                    float wallTop) {
    const Vector3 away = Flat(feet - c.point).normalized();
    const float middle = (kGrabNear + kGrabFar) * 0.5f;
    std::optional<Vector3> best;
    float bestScore = 1e9f;
    for (int i = -80; i <= 80; ++i) {
        const float shift = 0.01f * static_cast<float>(i);
        const Vector3 spot = feet + away * shift;
        const float gap = GrabGap(spot, c, step, wallTop);
        if (gap < kGrabNear || gap > kGrabFar) {
            continue;
        }
        const float score = std::fabs(gap - middle) + std::fabs(shift) * 0.3f;
        if (score >= bestScore) {
            continue;
        }
        // Ground under it, at about the same height: not over a roof's edge.
        engine::RaycastHit ground;
        if (!engine::Physics::Raycast(p.runtime, spot + Vector3(0.0f, 1.0f, 0.0f), Vector3::down(),
                                      ground, 1.6f) ||
            std::fabs(ground.point.y - feet.y) > 0.3f) {
            continue;
        }
        best = spot;
        bestScore = score;
    }
    return best;
}

// Whether the feet stand on the walkable ground of the navigation mesh.
bool OnWalkableGround(Pilot& p) {
    engine::NavMesh* nav = p.eyes.Nav();
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    if (nav == nullptr || hero == nullptr) {
        return true;
    }
    const Vector3 feet = hero->transform()->position();
    engine::NavMeshHit ground;
    return nav->SamplePosition(feet, ground, 1.5f) && std::fabs(ground.position.y - feet.y) < 1.0f;
}

float FlightStep(const Pilot& p) {
    const game::Player* rope = Rope();
    return rope != nullptr ? rope->Force * p.runtime.time().fixedDeltaTime : 1.0f;
}

Task RopeOnto(Pilot& p, const Building* b, Vector3 near, double seconds, int depth);

}  // namespace

bool RopeReady(const Pilot& p) {
    const game::Player* rope = Rope();
    const game::PlayUI* hud = p.eyes.Hud();
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    if (rope == nullptr || hud == nullptr || hero == nullptr || !p.hands.Showing("Rope")) {
        return false;
    }
    if (hud->RopeFillBar && hud->RopeFillBar->fillAmount() <= kMeterFloor + 0.002f) {
        return false;
    }
    if (!rope->RopeButtonCanClick || rope->SetRope || hero->IsThrowingSnow) {
        return false;
    }
    const engine::ThirdPersonController* kit = hero->controller.get();
    return hero->IsInclimb || (kit != nullptr && kit->isGrounded);
}

float RopeReach(const Pilot& /*p*/) {
    const game::Player* rope = Rope();
    return rope != nullptr ? rope->MaximumDistanceToSetRope : 0.0f;
}

std::optional<RopeCatch> RopeWouldCatch(Pilot& p) {
    const game::Player* rope = Rope();
    if (rope == nullptr) {
        return std::nullopt;
    }
    const engine::Transform* view = rope->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p.runtime, view->position(), view->forward(), hit,
                                  rope->MaximumDistanceToSetRope, rope->ropeLayerMask)) {
        return std::nullopt;
    }
    return RopeCatch{hit.point, hit.normal, hit.gameObject()};
}

Vector3 FlightEnd(const Vector3& feet, const Vector3& hit, float step) {
    Vector3 at = feet;
    if (step <= 1e-4f) {
        return hit;
    }
    while (Vector3::Distance(at, hit) >= 1.0f) {
        at = Vector3::MoveTowards(at, hit, step);
    }
    return at;
}

Task ThrowRopeAt(Pilot& p, Vector3 point, RopeThrow how) {
    const double deadline = p.RealTime() + how.seconds;
    while (!RopeReady(p)) {
        if (p.RealTime() > deadline) {
            p.Note("rope: not ready in time");
            co_return false;
        }
        TurnTowards(p, point);
        co_await NextFrame();
    }
    std::optional<RopeCatch> catches;
    for (int attempt = 0;; ++attempt) {
        if (!co_await Aim(p, point)) {
            p.Note("rope: cannot aim there");
            co_return false;
        }
        catches = RopeWouldCatch(p);
        if (!catches || Vector3::Distance(catches->point, point) > how.slack) {
            p.Note("rope: the aim would not catch there");
            co_return false;
        }
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (how.wallTop <= 0.0f || hero == nullptr) {
            break;
        }
        const Vector3 feet = hero->transform()->position();
        const float step = FlightStep(p);
        if (GrabsWall(feet, *catches, step, how.wallTop)) {
            break;
        }
        const std::optional<Vector3> spot = GrabbingSpot(p, feet, *catches, step, how.wallTop);
        if (attempt >= 3 || !spot) {
            p.Note("rope: no spot to throw from that ends on the wall");
            co_return false;
        }
        co_await StepTo(p, *spot, point);
    }
    game::Player* rope = Rope();
    p.hands.Hold("Rope");
    TurnTowards(p, point, 2.0f);
    co_await NextFrame();
    p.hands.Let("Rope");
    // The throw is taken when the rope stops taking new throws.
    bool taken = false;
    for (int i = 0; i < 4 && !taken; ++i) {
        TurnTowards(p, point, 2.0f);
        co_await NextFrame();
        rope = Rope();
        taken = rope != nullptr && !rope->RopeButtonCanClick;
    }
    if (!taken) {
        p.Note("rope: the throw was refused");
        co_return false;
    }
    // The wind-up: the rope goes where the view looks when it leaves the hand.
    const double windUp = p.RealTime() + 2.5;
    while ((rope = Rope()) != nullptr && !rope->SetRope) {
        if (rope->RopeButtonCanClick || p.RealTime() > windUp) {
            p.Note("rope: missed");
            co_return false;  // a miss, or a vehicle yanked instead
        }
        TurnTowards(p, point, 2.0f);
        co_await NextFrame();
    }
    const double landing = p.RealTime() + 6.0;
    while ((rope = Rope()) != nullptr && rope->SetRope) {
        if (p.RealTime() > landing) {
            co_return false;
        }
        co_await NextFrame();
    }
    co_return rope != nullptr;
}

std::optional<Vector3> RopeSpotOnto(Pilot& p, const Building& building, const Vector3& near) {
    return BestSpot(p, building, near, {});
}

Task ClimbOver(Pilot& p, double seconds) {
    const double until = p.Time() + seconds;
    while (p.Time() < until) {
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            co_return false;
        }
        if (!hero->IsInclimb) {
            // Over the top (or off the wall): a step on, clear of the edge.
            co_await WalkStraight(p, p.eyes.PlayerFacing(), 0.3);
            co_return true;
        }
        p.hands.Move({0.0f, 1.0f});
        co_await NextFrame();
    }
    p.Note("climb: still on the wall");
    co_return false;
}

namespace {

// Onto the roof of `b`: from here, from a vantage point walked to, or from another roof first
// (`depth` such roofs on the way so far).
Task RopeOnto(Pilot& p, const Building* b, Vector3 near, double seconds, int depth) {
    const double deadline = p.Time() + seconds;
    std::vector<Vector3> tried;
    int approaches = 0;
    int stones = 0;
    while (p.Time() < deadline) {
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            co_return false;
        }
        if (OnRoofOf(p, *b)) {
            co_return true;
        }
        if (hero->IsInclimb) {
            co_await ClimbOver(p);
            co_await Wait(p, 0.3);
            continue;
        }
        const std::optional<Vector3> spot = BestSpot(p, *b, near, tried);
        if (!spot) {
            if (approaches < 2) {
                if (const std::optional<Vector3> vantage = Vantage(p, *b)) {
                    ++approaches;
                    WalkOptions walk;
                    walk.arrive = 1.0f;
                    walk.seconds = std::min(60.0, deadline - p.Time());
                    co_await WalkTo(p, *vantage, walk);
                    tried.clear();
                    continue;
                }
            }
            if (depth < 2 && stones < 2) {
                if (const Building* stone = SteppingStone(p, *b)) {
                    ++stones;
                    p.Note("rope: onto " + stone->name + " first, on the way to " + b->name);
                    const content::Rect& r = TopTier(*stone).rect;
                    co_await RopeOnto(p, stone, {r.centerX(), TopTier(*stone).top, r.centerZ()},
                                      deadline - p.Time(), depth + 1);
                    tried.clear();
                    continue;
                }
            }
            if (approaches < 3 && !OnWalkableGround(p)) {
                // Stuck up on a ledge or a sign by the wall: off it, away from the building.
                ++approaches;
                const content::Rect& r = TopTier(*b).rect;
                const Vector3 feet = hero->transform()->position();
                const Vector3 away = Flat(feet - Vector3{r.centerX(), 0.0f, r.centerZ()});
                co_await StepOffTheTop(p, feet + away.normalized() * 10.0f);
                tried.clear();
                continue;
            }
            p.Note("rope: no way onto " + b->name + " from here");
            co_return false;
        }
        tried.push_back(*spot);
        RopeThrow how;
        how.wallTop = spot->y < TopTier(*b).top - 0.5f ? TopTier(*b).top : 0.0f;
        if (!co_await ThrowRopeAt(p, *spot, how)) {
            continue;
        }
        co_await Wait(p, 0.2);
        if ((hero = p.eyes.Hero()) != nullptr && hero->IsInclimb) {
            co_await ClimbOver(p);
        }
        co_await Wait(p, 0.4);  // land
    }
    co_return OnRoofOf(p, *b);
}

}  // namespace

Task RopeOntoRoof(Pilot& p, const Building* b, Vector3 near, double seconds) {
    co_return co_await RopeOnto(p, b, near, seconds, 0);
}

}  // namespace autopilot
