#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// An orbiting camera: it circles a root object, drifting slowly by itself, follows
// horizontal drags while the pointer is held and zooms in while dragged. The turn eases in
// and out because x is kept between frames.
class CameraRotation : public engine::Component {
public:
    float cameraRotateSpeed = 5.0f;
    engine::Ref<engine::GameObject> vehicleRoot;  // the object circled
    float x = 0.0f;                               // current turn per frame, degrees
    bool IsCameraStop = false;                    // freezes the camera
    bool CanRotate = false;                       // drags may turn it
    // Kept for the scene; they take no part.
    float vertical = 0.0f;
    float horizontal = 0.0f;
    engine::Vector3 startPos;
    engine::Vector2 touchDeltaPosition;
    float y = 0.0f;

    void Update() override;
};

}  // namespace game
