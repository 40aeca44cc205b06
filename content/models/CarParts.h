#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace content {

// Where a vehicle's wheels go: radius and width of a tyre, the axles along z and the
// distance of each wheel's centre from the middle.
struct WheelLayout {
    float radius = 0.36f;
    float width = 0.26f;
    std::vector<float> axles;  // z of each axle, front first
    float track = 0.8f;        // x of the wheel centres, each side
};

// The parts every road vehicle shares, built the same way for cars, vans and trucks.
namespace car_parts {

// The wheels as turning pivots named WheelFrontLeft, WheelFrontRight, WheelRearLeft,
// WheelRearRight (and WheelMiddleLeft/Right for a third axle), each holding a "Tyre" with a
// pentagonal rim so the turn shows; a WheelSpin on the root turns them.
void AddWheels(engine::GameObject& root, const WheelLayout& layout);
// A pair of lamps on the front and the back: "HeadLights" (bright warm white) and
// "TailLights" (red), each a single mesh of two lamps at +-x.
void AddLamps(engine::GameObject& root, const engine::Vector3& head, const engine::Vector3& tail,
              const engine::Vector3& lampSize);
// "Boosters": a soft cyan glow on the ground under the body, shown while the car drives.
void AddBoosters(engine::GameObject& root, float width, float length);
// A box collider over the body, from just above the ground to the roof.
void AddBodyCollider(engine::GameObject& root, float width, float length, float roof,
                     float front = 0.0f);
// A flat panel of glass lying on the slope of an outline from `from` to `to` (points
// (z, y)), `outset` in front of it: a windscreen or a rear window.
void SlopePanel(ModelMeshBuilder& mesh, engine::Vector2 from, engine::Vector2 to, float halfWidth,
                float outset = 0.015f);

}  // namespace car_parts
}  // namespace content
