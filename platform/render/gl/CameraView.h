#pragma once

#include "platform/render/Matrix4x4.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Camera;

// Everything a pass needs to know about the camera it draws for, worked out once.
struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
    bool orthographic = false;
    float farClip = 1000.0f;
    int width = 1;
    int height = 1;
    // Fog for this camera (none for the flat map cameras).
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    uint32_t cullingMask = 0xffffffffu;
};

}  // namespace engine
