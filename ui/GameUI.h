#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// The minimap in a corner, which follows the hero and turns with the view, and the big map
// that the player opens, zooms and drags; it hides the controls while the big map is open.
// Both maps are pictures of top-down orthographic cameras over a flat map plane.
class GameUI : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    struct Panels {
        ObjectRef miniMap;
        ObjectRef bigMap;
        ObjectRef playerControls;  // the hero control panel
    };
    struct MapUI {
        ObjectRef playerIcon;                     // the player marker on the map plane
        engine::Ref<engine::Camera> miniMapView;  // camera of the small map
        engine::Ref<engine::Camera> bigMapView;   // camera of the big map
        ObjectRef mapPlane;                       // the map plane
    };

    // The player marker, taken from mapUI before the first frame. A weak reference, so it
    // reads null once the scene that held the marker is gone.
    static ObjectRef instPlayerIcon;

    Panels panels;
    MapUI mapUI;
    ObjectRef player;              // what the small map follows: the hero or the vehicle ridden
    ObjectRef camera;              // the gameplay camera whose heading turns the small map
    engine::Vector3 curPosBigMap;  // the big map camera's starting position
    float thisAngle = -150.0f;     // not read
    int gearst = 0;                // not read

    GameUI();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowBigMap(bool active);
    void MapSize(float value);
    void MiniMapZoomIn(float value);
    void MiniMapZoomOut(float value);
    void HidePlayerControls();
    void ShowPlayerControls();

private:
    void FollowPlayer();
    const engine::GameObject* ViewInUse() const;
    void FitBigMapPicture();
};

}  // namespace game
