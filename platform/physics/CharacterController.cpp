#include "platform/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CapsuleShape.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// The gap kept between the capsule and what it stops against, so the next sweep does not
// start inside.
constexpr float kGap = 0.005f;
constexpr int kSlideIterations = 4;

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vector3& scale) {
    builtHeight_ = height;
    builtRadius_ = radius;
    return MakeCapsuleShape(radius, height, 1, scale, &volume_);
}

float CharacterController::FootHeight(const Vector3& pivot) const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*shape_);
    const float centre =
        object_->object->getWorldTransform().getOrigin().y() - object_->position.y + pivot.y;
    return centre - capsule.getHalfHeight() - capsule.getRadius();
}

bool CharacterController::Sweep(const Vector3& from, const Vector3& to, Hit& hit) const {
    return world_->SweepController(*this, from, to, hit.point, hit.normal, hit.distance);
}

Vector3 CharacterController::SlideSideways(Vector3 position, const Vector3& motion,
                                           float stepHeight, CollisionFlags& flags) const {
    const float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > 1e-12f; ++i) {
        Hit hit;
        const Vector3 target = position + remaining;
        if (!Sweep(position, target, hit)) {
            position = target;
            break;
        }
        const float length = remaining.magnitude();
        const Vector3 direction = remaining / length;
        const float travel = std::clamp(hit.distance - kGap, 0.0f, length);
        position += direction * travel;
        Vector3 normal = hit.normal;
        if (normal.y < -0.7f) {
            flags |= CollisionFlags::Above;
        } else if (normal.y < walkable || hit.point.y > stepHeight) {
            // A wall, a slope too steep to walk, or an edge above a step: slide along it,
            // never up it.
            flags |= CollisionFlags::Sides;
            normal = Vector3(normal.x, 0.0f, normal.z).normalized();
        }
        const Vector3 rest = direction * (length - travel);
        remaining = rest - normal * Vector3::Dot(rest, normal);
    }
    return position;
}

bool CharacterController::TryMove(const Vector3& from, const Vector3& motion, float stepUp,
                                  Vector3& position, CollisionFlags& flags) const {
    const float foot = FootHeight(from);
    const Vector3 side{motion.x, 0.0f, motion.z};
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    position = from;

    // 1. Up: the move's rise and the step.
    float raised = 0.0f;
    if (rise + stepUp > 0.0f) {
        Hit hit;
        const float up = rise + stepUp;
        raised = up;
        if (Sweep(position, position + Vector3(0.0f, up, 0.0f), hit)) {
            raised = std::clamp(hit.distance - kGap, 0.0f, up);
            if (rise > 0.0f) {
                flags |= CollisionFlags::Above;
            }
        }
        position.y += raised;
    }
    const float stepped = std::max(0.0f, raised - rise);

    // 2. Sideways, sliding along what is in the way.
    position = SlideSideways(position, side, foot + stepOffset + kGap, flags);

    // 3. Down: the move's fall and the step back; ground within the skin counts as touched.
    const float down = fall + stepped;
    Hit ground;
    if (Sweep(position, position - Vector3(0.0f, down + skinWidth, 0.0f), ground) &&
        ground.normal.y > 0.0f) {
        if (stepped > 0.0f && ground.point.y > foot + stepOffset + kGap) {
            return false;
        }
        position.y -= std::clamp(ground.distance - kGap, 0.0f, down);
        flags |= CollisionFlags::Below;
    } else {
        position.y -= down;
    }
    return true;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) {
        return CollisionFlags::None;
    }
    Transform& t = *transform();
    const Vector3 start = t.position();
    const float dt = runtime().time().deltaTime;
    if (world_ == nullptr || object_ == nullptr) {
        // Outside a physics world nothing blocks the move.
        t.SetPosition(start + motion);
        velocity_ = dt > 0.0f ? motion / dt : Vector3::zero();
        flags_ = CollisionFlags::None;
        grounded_ = false;
        return flags_;
    }
    if (motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        return flags_;
    }

    const Vector3 from = world_->Depenetrate(*this, start);
    const bool walking = motion.y <= 0.0f && (motion.x != 0.0f || motion.z != 0.0f);
    CollisionFlags flags = CollisionFlags::None;
    Vector3 position = from;
    // Steps are climbed by rising stepOffset first and settling back afterwards; landing
    // higher than that above the foot was a wall's edge, so the move is made again flat.
    if (!(grounded_ && walking && TryMove(from, motion, stepOffset, position, flags))) {
        flags = CollisionFlags::None;
        TryMove(from, motion, 0.0f, position, flags);
    }

    t.SetPosition(position);
    world_->PlaceSingle(*object_);
    velocity_ = dt > 0.0f ? (position - start) / dt : Vector3::zero();
    flags_ = flags;
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = runtime().time().deltaTime;
    const float gravity = world_ != nullptr ? world_->gravity().y : -9.81f;
    fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + gravity * dt;
    Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
    return grounded_;
}

}  // namespace engine
