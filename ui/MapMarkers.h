#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

// Puts the mission's targets on the map plane, where both map cameras see them: the guidance
// arrow's current target, the checkpoints still to reach and the vehicles to stop (tag
// "GangsterCar"). A marker is a flat shape on the map's layer, kept from a pool; the list
// is refreshed a few times a second, which is quick enough for a map.
class MapMarkers : public engine::Component {
public:
    engine::Ref<engine::GameObject> mapPlane;
    std::shared_ptr<engine::Mesh> targetShape, checkPointShape, vehicleShape;
    engine::Color targetColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color checkPointColor{0.35f, 0.9f, 0.55f, 1.0f};
    engine::Color vehicleColor{0.95f, 0.3f, 0.3f, 1.0f};
    float markerSize = 14.0f;      // world units across
    float refreshSeconds = 0.25f;  // real time between refreshes

    void Update() override;

    // Places the markers now (the builder and the tests call it; Update calls it on time).
    void Refresh();
    int shownCount() const { return shown_; }

private:
    engine::GameObject* Marker(int index, const std::shared_ptr<engine::Mesh>& shape,
                               const engine::Color& color);
    void Place(const engine::GameObject* target, const std::shared_ptr<engine::Mesh>& shape,
               const engine::Color& color, float lift);

    std::vector<engine::Ref<engine::GameObject>> pool_;
    std::vector<engine::GameObject*> found_;  // reused by every refresh
    float height_ = 0.0f;
    int shown_ = 0;
    double nextRefresh_ = 0.0;
};

}  // namespace game
