/*
 * Takes the hero through checkpoints or coins, one target per round of a loop. Each round asks the
 * watch afresh for a target and hands the travel to Reach(). Both loops end with true when the
 * mission stops playing or the time is up; a failed Reach() gives false.
 */
#include "autopilot/Collect.h"

#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/Walk.h"
#include "autopilot/Watch.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {

using engine::GameObject;
using engine::Vector3;

Task ReachCheckpoints(Pilot& p, MissionWatch& watch, double seconds) {
    const double deadline = p.Time() + seconds;
    while (p.Time() < deadline && watch.State() == MissionState::Playing) {
        const engine::Ref<GameObject> target = watch.ArrowTarget();
        if (!target || !target->activeInHierarchy()) {
            // Between targets, or the arrow stays on the last one taken while the win comes.
            const bool next = co_await WaitUntil(
                p,
                [&] {
                    const GameObject* t = watch.ArrowTarget();
                    return t != nullptr && t->activeInHierarchy();
                },
                3.0);
            // No new active target within 3 s counts as finished, also when no arrow showed from
            // the start.
            if (!next) {
                co_return true;
            }
            continue;
        }
        ReachOptions reach;
        reach.arrive = 0.8f;
        // Only the time left goes to this leg: with 600 s given and 450 used, 150 remain.
        reach.seconds = deadline - p.Time();
        const Vector3 at = target->transform()->position();
        if (!co_await Reach(p, at, reach)) {
            p.Note("checkpoints: could not reach " + target->name);
            co_return false;
        }
        // The checkpoint takes the hero; the arrow then turns to the next one.
        co_await WaitUntil(
            p,
            [&] {
                // Whether this came true is not checked: if the arrow still holds the same active
                // target after 2 s, the loop heads for it again.
                return !target || !target->activeInHierarchy() ||
                       watch.ArrowTarget() != target.get();
            },
            2.0);
    }
    co_return true;
}

Task CollectCoinsOnFoot(Pilot& p, MissionWatch& watch, float radius, double seconds) {
    const double deadline = p.Time() + seconds;
    while (p.Time() < deadline && watch.State() == MissionState::Playing) {
        engine::Ref<GameObject> coin;
        for (GameObject* c : watch.Tagged("Coin")) {
            // The first coin within the radius is taken, in the order the watch lists them;
            // distance is measured on the ground, so height plays no part.
            if (FlatDistance(c->transform()->position(), p.eyes.PlayerPosition()) < radius) {
                coin = c;
                break;
            }
        }
        if (!coin) {
            co_return true;
        }
        // Through the coin and a step beyond: it counts when the hero leaves it.
        const Vector3 at = coin->transform()->position();
        ReachOptions reach;
        reach.arrive = 0.4f;
        // A fixed limit per coin, not cut to the deadline, so the last coin may run past it.
        reach.seconds = 40.0;
        if (!co_await Reach(p, at, reach)) {
            co_return false;
        }
        co_await WalkStraight(p, p.eyes.PlayerFacing(), 0.6);
    }
    co_return true;
}

}  // namespace autopilot
