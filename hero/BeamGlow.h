#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

// A second, wider line laid along a beam: after every frame tick it takes the points of the
// beam's line, so the glow around the eye-fire beam follows it wherever the beam is drawn.
class BeamGlow : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> source;  // the beam
    engine::Ref<engine::LineRenderer> glow;    // drawn along it

    void LateUpdate() override;
};

}  // namespace game
