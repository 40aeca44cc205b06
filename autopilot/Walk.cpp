/*
 * Walks the hero along nav mesh paths by working the stick, frame by frame. WalkTo gets its
 * corners from PlanPath, steers at them one after another through StickFor, and swings the view
 * along the way. Once a second it checks that the hero has moved, tries to get free if not, and
 * plans anew; fresh paths are also made at intervals. WalkStraight does without paths and checks.
 * The controls are shared through the Pilot, so a sprint begun here has to be let go before a task
 * ends.
 */
#include "autopilot/Walk.h"

#include <algorithm>
#include <cmath>

#include "autopilot/Aim.h"
#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "hero/GlacivarPlayer.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/nav/NavMesh.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kCornerReached = 0.7f;  // metres from a corner before heading for the next
constexpr float kLookAhead = 6.0f;      // the view looks this far along the way
constexpr float kViewTurn = 3.0f;       // degrees a frame the view swings round while walking
constexpr float kWalkingPitch = 8.0f;   // the view's tilt while walking
constexpr double kProgressCheck = 1.0;  // seconds between checks that the hero gets somewhere
constexpr float kProgress = 0.45f;      // metres that count as getting somewhere
constexpr double kReplan = 4.0;         // seconds between fresh paths
constexpr int kGiveUpAfter = 7;         // checks in a row without getting anywhere
constexpr float kSprintBeyond = 5.0f;   // metres left that are worth a sprint

// The point `ahead` metres further along the path from `from`, starting at corner `next`.
Vector3 PointAhead(const std::vector<Vector3>& path, size_t next, const Vector3& from,
                   float ahead) {
    // Uses up `ahead` leg by leg. With 6 m to go, a first leg of 4 m leaves 2 m, and the point
    // lies 2 m along the second leg. When the path is shorter than that, its last corner is the
    // answer.
    Vector3 at = from;
    for (size_t i = next; i < path.size(); ++i) {
        const float leg = FlatDistance(path[i], at);
        if (leg >= ahead) {
            return at + Flat(path[i] - at).normalized() * ahead;
        }
        ahead -= leg;
        at = path[i];
    }
    return at;
}

// Lets go of a wall for a frame: the climb action's key.
Task LetGoOfWall(Pilot& p) {
    // The key is down for one frame and up for the next, so calling this again makes a new press.
    p.hands.Hold("X");
    co_await NextFrame();
    p.hands.Let("X");
    co_await NextFrame();
    co_return true;
}

Task Jump(Pilot& p, Vector3 direction) {
    p.hands.Move(StickFor(p, direction));
    p.hands.Hold("Jump");
    co_await NextFrame();
    p.hands.Move(StickFor(p, direction));
    p.hands.Let("Jump");
    co_return true;
}

}  // namespace

// An empty result means no path at all. A path that stops short is still returned, with `reaches`
// false, and the caller decides whether part of the way is good enough.
std::vector<Vector3> PlanPath(Pilot& p, const Vector3& from, const Vector3& to, bool* reaches) {
    std::vector<Vector3> corners;
    if (reaches != nullptr) {
        *reaches = false;
    }
    engine::NavMesh* nav = p.eyes.Nav();
    if (nav == nullptr || !nav->CalculatePath(from, to, corners) || corners.empty()) {
        corners.clear();
        return corners;
    }
    if (reaches != nullptr) {
        const Vector3& end = corners.back();
        *reaches = FlatDistance(end, to) < 1.5f && std::fabs(end.y - to.y) < 2.5f;
    }
    return corners;
}

// Only asks, without moving the hero. Unlike PlanPath, it lets the caller say how near the path's
// end must come, while the height limit is the same 2.5 m.
bool CanWalkTo(Pilot& p, const Vector3& to, float arrive) {
    std::vector<Vector3> corners;
    engine::NavMesh* nav = p.eyes.Nav();
    if (nav == nullptr || !nav->CalculatePath(p.eyes.PlayerPosition(), to, corners) ||
        corners.empty()) {
        return false;
    }
    return FlatDistance(corners.back(), to) < arrive && std::fabs(corners.back().y - to.y) < 2.5f;
}

// Turns a world direction into stick axes relative to the view, so it must be asked again whenever
// the camera has turned. With the view along +x, the direction +z lies to the left and gives (-1,
// 0). The length of `direction` has no effect: the stick is either fully tilted or centred.
Vector2 StickFor(const Pilot& p, const Vector3& direction) {
    const Vector3 d = Flat(direction);
    if (d.sqrMagnitude() < 1e-8f) {
        return {0.0f, 0.0f};
    }
    Vector3 forward = Vector3::forward();
    if (const engine::ThirdPersonCamera* camera = p.eyes.AimCamera()) {
        forward = Flat(camera->transform()->forward());
    }
    // A view straight up or down has no horizontal part to steer by, so the world's forward stands
    // in.
    if (forward.sqrMagnitude() < 1e-8f) {
        forward = Vector3::forward();
    }
    forward = forward.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward);
    Vector2 stick{Vector3::Dot(d, right), Vector3::Dot(d, forward)};
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    return length > 1e-6f ? Vector2{stick.x / length, stick.y / length} : Vector2{0.0f, 0.0f};
}

Task WalkTo(Pilot& p, Vector3 to, WalkOptions options) {
    const double deadline = p.Time() + options.seconds;
    if (p.eyes.Hero() == nullptr) {
        co_return false;
    }
    bool reaches = false;
    std::vector<Vector3> path = PlanPath(p, p.eyes.PlayerPosition(), to, &reaches);
    if (path.empty() || (!reaches && !options.partial)) {
        p.Note("walk: no way on foot to " + std::to_string(to.x) + " " + std::to_string(to.z));
        co_return false;
    }
    // Corner 0 is the start of the path, where the hero already is.
    size_t next = 1;
    double lastCheck = p.Time();
    double lastPlan = p.Time();
    Vector3 lastPosition = p.eyes.PlayerPosition();
    int stuck = 0;
    bool result = false;
    while (p.Time() < deadline) {
        game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            break;
        }
        const Vector3 at = hero->transform()->position();
        // On a partial path the goal is its last corner, so the walk can end with true well away
        // from `to`. Callers that allow partial paths must check the position themselves, as Reach
        // does.
        const Vector3 goal = reaches ? to : path.back();
        if (FlatDistance(at, goal) < options.arrive && std::fabs(at.y - goal.y) < 2.5f) {
            result = true;
            break;
        }
        if (hero->IsInclimb) {
            co_await LetGoOfWall(p);
            continue;
        }
        // The last corner is not passed over here; whether the hero is there is decided by
        // `options.arrive` above.
        while (next + 1 < path.size() && FlatDistance(at, path[next]) < kCornerReached) {
            ++next;
        }
        const Vector3 corner = next < path.size() ? path[next] : goal;
        Vector3 way = Flat(corner - at);
        // Within a centimetre of the corner the direction means nothing, so the goal gives it.
        if (way.sqrMagnitude() < 1e-4f) {
            way = Flat(goal - at);
        }
        const Vector3 ahead = PointAhead(path, next, at, kLookAhead);
        // A point this close would make the view swing about with each small step, so the view is
        // left alone near the end.
        if (FlatDistance(ahead, at) > 1.0f) {
            TurnToYaw(p, AnglesOf(ahead - at).yaw, kWalkingPitch, kViewTurn);
        }
        p.hands.Move(StickFor(p, way));
        if (options.sprint && FlatDistance(at, goal) > kSprintBeyond) {
            p.hands.Hold("Sprint");
        } else {
            p.hands.Let("Sprint");
        }

        if (p.Time() - lastCheck >= kProgressCheck) {
            const bool moved = FlatDistance(at, lastPosition) >= kProgress;
            lastCheck = p.Time();
            lastPosition = at;
            // Counts checks in a row, so moving 0.45 m between two of them sets it back to zero.
            // At the seventh failure the walk is given up.
            stuck = moved ? 0 : stuck + 1;
            if (stuck >= kGiveUpAfter) {
                p.Note("walk: stuck");
                break;
            }
            if (stuck > 0) {
                // Run into something: jump it, then back off and go round it another way.
                if (stuck % 2 == 1) {
                    co_await Jump(p, way);
                } else {
                    // Checks 1, 3 and 5 jump. Checks 2 and 6 back off to the right and check 4 to
                    // the left, so that both sides get a try.
                    const Vector3 side = Vector3::Cross(Vector3::up(), way.normalized()) *
                                         (stuck % 4 == 0 ? -1.0f : 1.0f);
                    const double until = p.Time() + 0.7;
                    while (p.Time() < until) {
                        p.hands.Move(StickFor(p, side - way.normalized()));
                        co_await NextFrame();
                    }
                }
                // A time this far back makes the replanning test just below succeed in this same
                // pass.
                lastPlan = -1e9;  // plan again from where the hero ended up
            }
        }
        if (p.Time() - lastPlan >= kReplan) {
            bool still = false;
            std::vector<Vector3> fresh = PlanPath(p, at, to, &still);
            // An unusable new path leaves the old one in place, and the next attempt waits the
            // full interval again. When a new one is taken, `next` must go back to 1, since it
            // indexes the old corners.
            if (!fresh.empty() && (still || options.partial)) {
                path = std::move(fresh);
                reaches = still;
                next = 1;
            }
            lastPlan = p.Time();
        }
        co_await NextFrame();
    }
    // Each way out of the loop comes through here, so the sprint key does not stay held after
    // arriving, getting stuck or running out of time.
    p.hands.Let("Sprint");
    co_return result;
}

// Needs no nav mesh and does not notice obstacles. It returns true once the time is up, even if
// the hero has not moved, so the caller has to look at where he ended.
Task WalkStraight(Pilot& p, Vector3 direction, double seconds, bool sprint) {
    const double until = p.Time() + seconds;
    while (p.Time() < until) {
        p.hands.Move(StickFor(p, direction));
        if (sprint) {
            p.hands.Hold("Sprint");
        }
        co_await NextFrame();
    }
    p.hands.Let("Sprint");
    co_return true;
}

}  // namespace autopilot
