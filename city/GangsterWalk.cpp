/*
 * Keeps a navigation agent walking round a list of points: Start sends it off, and FixedUpdate
 * calls GotoNextPoint whenever it has nearly arrived.
 */
#include "city/GangsterWalk.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

constexpr float kArrived = 0.5f;

}  // namespace

GangsterWalk::GangsterWalk() {
    Bind("GotoNextPoint", &GangsterWalk::GotoNextPoint);
}

void GangsterWalk::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->autoBraking = false;
    }
    GotoNextPoint();
}

void GangsterWalk::GotoNextPoint() {
    engine::NavMeshAgent* a = agent.get();
    if (points.empty() || a == nullptr) {
        return;
    }
    if (destPoint < 0 || static_cast<size_t>(destPoint) >= points.size()) {
        destPoint = 0;
    }
    if (const engine::GameObject* point = points[static_cast<size_t>(destPoint)].get()) {
        a->SetDestination(point->transform()->position());
    }
    // destPoint is already the point after the one being walked to; with three points it runs 0,
    // 1, 2, 0. It moves on even if the point is gone.
    destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

void GangsterWalk::FixedUpdate() {
    const engine::NavMeshAgent* a = agent.get();
    if (CanMoveToPlayer || a == nullptr || !a->isActiveAndEnabled()) {
        return;
    }
    // While a path is pending the remaining distance does not yet describe the new route.
    if (!a->pathPending() && a->remainingDistance() < kArrived) {
        GotoNextPoint();
    }
}

}  // namespace game
