#include "city/StreetView.h"

#include <cmath>

#include "core/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

// Nearer than this, a thing is in sight whatever the angle (it would be on screen as the
// camera turns at once).
constexpr float kAlwaysSeen = 12.0f;
// Added round the view's half-angle: the camera may swing a little before the next check.
constexpr float kViewMargin = 15.0f;

// The camera that draws the game: the main camera when it is on, otherwise the screen
// camera drawn last (the maps draw into pictures and look straight down from far away).
engine::Camera* GameCamera(engine::Runtime& runtime) {
    if (engine::Camera* main = engine::Camera::main(runtime)) {
        return main;
    }
    const engine::RenderWorld* world = engine::RenderWorld::Find(runtime);
    if (world == nullptr) {
        return nullptr;
    }
    engine::Camera* best = nullptr;
    for (engine::Camera* c : world->cameras()) {
        if (c->orthographic || c->targetTexture != nullptr || !c->isActiveAndEnabled()) {
            continue;
        }
        if (best == nullptr || c->depth >= best->depth) {
            best = c;
        }
    }
    return best;
}

}  // namespace

engine::GameObject* StreetView::cameraObject() const {
    const engine::Camera* c = camera_.get();
    return c != nullptr ? c->gameObject() : nullptr;
}

void StreetView::Refresh(engine::Runtime& runtime) {
    engine::Camera* camera = GameCamera(runtime);
    camera_ = camera;
    valid_ = camera != nullptr;
    if (!valid_) {
        return;
    }
    const engine::Transform* t = camera->transform();
    position_ = t->position();
    forward_ = t->forward();
    far_ = camera->farClipPlane;
    // The cone round the view's diagonal, widened by the margin.
    const float halfV = camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad;
    const float halfDiagonal =
        std::atan(std::tan(halfV) * std::sqrt(1.0f + camera->aspect() * camera->aspect()));
    const float half = halfDiagonal + kViewMargin * engine::Mathf::Deg2Rad;
    cosHalfView_ = half >= engine::Mathf::PI ? -1.0f : std::cos(half);
}

bool StreetView::Sees(engine::Runtime& runtime, const engine::Vector3& point, float radius,
                      bool occlusion) const {
    if (!valid_) {
        return false;
    }
    const engine::Vector3 to = point + engine::Vector3::up() * radius - position_;
    const float distance = to.magnitude();
    if (distance - radius > far_) {
        return false;
    }
    if (distance < kAlwaysSeen + radius) {
        return true;
    }
    if (engine::Vector3::Dot(to / distance, forward_) < cosHalfView_) {
        return false;
    }
    if (!occlusion) {
        return true;
    }
    // Behind a building: the ray stops well short of the point.
    engine::RaycastHit hit;
    const engine::LayerMask walls = engine::LayerMask::Layer(layers::RopeInteraction);
    if (engine::Physics::Raycast(runtime, position_, to / distance, hit, distance, walls,
                                 engine::QueryTriggerInteraction::Ignore)) {
        return hit.distance > distance - radius - 2.0f;
    }
    return true;
}

}  // namespace game
