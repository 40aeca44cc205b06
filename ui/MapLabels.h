#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Camera;
}

namespace game {

// Keeps the names on the map plane upright on whichever map is showing. Each child of this
// object is a label's pivot, flat on the plane; the small map turns with the view, so the
// pivots turn with its camera, and the big map has north up, so they stand north up there.
class MapLabels : public engine::Component {
public:
    engine::Ref<engine::Camera> miniMapView;
    engine::Ref<engine::Camera> bigMapView;

    // After the maps have placed their cameras for this frame.
    void LateUpdate() override;

    // The heading that puts a label's top at the top of this camera's picture: the map
    // cameras look straight down with negative sizes, which turn their pictures half a turn.
    static float UprightHeading(const engine::Camera& camera);
};

}  // namespace game
