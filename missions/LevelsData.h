#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The root of one mission's group of scene objects: what kind of objective the mission has,
// where its pieces are, and its short opening sequence (the "start" set-up, the "real" set-up
// and the intro camera). The active group registers itself as Instance.
class LevelsData : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static LevelsData* Instance;  // the descriptor of the mission now active

    ObjectRef StartCamera;                // camera of the intro flight
    ObjectRef CameraPath;                 // the flight path driving StartCamera
    ObjectRef HelicopterPath;             // path of the mission's helicopter
    ObjectRef DummyPeopleTalking;         // decoration
    ObjectRef missionStart;               // the opening set-up
    ObjectRef missionReal;                // the playing set-up
    ObjectRef missionEnd;                 // the end animation
    ObjectRef carSpawnPoint;              // where the ready-to-drive vehicle is placed (local pose)
    std::vector<ObjectRef> ArrowTargets;  // what the guidance arrow points at, in order
    std::vector<ObjectRef> CheckPoints;   // checkpoints, in the order they must be reached
    std::vector<ObjectRef> PeopleToHit;   // blown up on failure; each has a DestroyGameObject

    // Objective flags; the HUD uses the first one set, in this order.
    bool IsCheckPointLevel = false;
    bool IsCarsHitLevel = false;
    bool IsEnemyHitLevel = false;
    bool IsHelicopterHitLevel = false;
    bool IsStuntLevel = false;
    bool IsRescueLevel = false;

    bool UseHoverBoard = false;   // starts with the hoverboard next to the hero
    bool UseHoverBike = false;    // starts on the hover bike
    bool UseHoverCar = false;     // starts in the hover car
    bool IsEndAnimation = false;  // plays missionEnd when the mission ends
    int levelID = 0;              // Id of the mission this group belongs to (1 to 30)

    LevelsData();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DisableStart();
    void StartMissionNow();
    void DisableRealCamera();
};

}  // namespace game
