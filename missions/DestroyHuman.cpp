/*
 * Swaps a burnt person for a body template and reports people to the mission count. FireHuman
 * counts without conditions, once per person; CheckLevel is a separate entry that counts only for
 * certain names and missions.
 */
#include "missions/DestroyHuman.h"

#include "missions/LevelsData.h"
#include "missions/ObjectiveReport.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace game {

DestroyHuman::DestroyHuman() {
    Bind("FireHuman", &DestroyHuman::FireHuman);
    Bind("CheckLevelNew", &DestroyHuman::CheckLevelNew);
    Bind("CheckLevel", &DestroyHuman::CheckLevel);
}

void DestroyHuman::FireHuman() {
    // The beam finds the person again on every frame it stays on them: one burn counts.
    if (IsFired) {
        return;
    }
    IsFired = true;
    if (!FiredBody.empty()) {
        const engine::Transform* body = transform();
        FiredBodyInstance = engine::Resources::Of(runtime()).Instantiate(
            runtime(), FiredBody, body->position(), body->rotation());
    }
    CheckLevelNew();
    // Comes last, because the body's pose is taken from this object.
    runtime().Destroy(gameObject());
}

void DestroyHuman::CheckLevelNew() {
    objective::CountPerson();
}

void DestroyHuman::CheckLevel() {
    const std::string& name = gameObject()->name;
    // Names must match exactly, so "Enemy2" would not count.
    if (name != "Enemy" && name != "EnemyWalking") {
        return;
    }
    const LevelsData* mission = LevelsData::Instance;
    // Without a descriptor the level is 0, which is in no case below, leaving only the selected
    // mission to decide.
    const int level = mission != nullptr ? mission->levelID : 0;
    const bool counts = level == 2 || level == 5 || level == 11 || level == 13 || level == 15 ||
                        objective::SelectedMission() == 15;
    if (counts) {
        objective::CountPerson();
    }
}

}  // namespace game
