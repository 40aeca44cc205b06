#pragma once

namespace game {

// The speeds of the compact third-person controller (a settings asset shared by scenes).
struct ControllerStats {
    float walkSpeed = 4.0f;  // world units per second
    float runSpeed = 6.0f;
    float crouchSpeed = 2.0f;
    float aimSpeed = 2.0f;
    float rotateSpeed = 8.0f;  // turn rate factor
};

}  // namespace game
