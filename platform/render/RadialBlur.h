#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace engine {

// A full-screen radial blur on the camera of its object: the picture is smeared outwards
// from the centre, the look of speed while the hero flies on the rope. Switched on and
// off through the component's enabled flag.
class RadialBlur : public Component {
public:
    float strength = 0.12f;      // share of the distance to the centre a smear spans
    Vector2 center{0.5f, 0.5f};  // viewport coordinates
    float clearRadius = 0.15f;   // the middle stays sharp out to this radius
};

}  // namespace engine
