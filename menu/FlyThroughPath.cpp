/*
 * Copies the route's own settings into the base path follower on each Play, then starts it, or
 * stops it for a null model.
 */
#include "menu/FlyThroughPath.h"

#include "platform/runtime/GameObject.h"

namespace game {

void FlyThroughPath::Play(engine::GameObject* model) {
    // Without the clear, a second Play would append the route to itself.
    points.clear();
    for (const engine::Vector3& p : Points) {
        points.push_back({p});
    }
    duration = Duration;
    smooth = false;
    facing = engine::PathFacing::Travel;
    if (model == nullptr) {
        Stop();
        return;
    }
    engine::PathFollower::Play(model);
}

}  // namespace game
