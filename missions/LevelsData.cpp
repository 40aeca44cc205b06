#include "missions/LevelsData.h"

namespace game {

LevelsData* LevelsData::Instance = nullptr;

LevelsData::LevelsData() {
    Bind("DisableStart", &LevelsData::DisableStart);
    Bind("StartMissionNow", &LevelsData::StartMissionNow);
    Bind("DisableRealCamera", &LevelsData::DisableRealCamera);
}

// The group activated last wins; there is no check for another descriptor.
void LevelsData::Awake() {
    Instance = this;
}

// Cleared only while it still names this descriptor, so nothing dangles once the scene is
// unloaded and a newer descriptor keeps its place.
void LevelsData::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Built with the mission flow.
void LevelsData::Start() {}
void LevelsData::DisableStart() {}
void LevelsData::StartMissionNow() {}
void LevelsData::DisableRealCamera() {}

}  // namespace game
