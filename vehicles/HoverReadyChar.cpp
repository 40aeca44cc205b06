/*
 * On start, switches on the entry of AllChars that belongs to the selected hero and leaves the
 * other models as they are. Hero ids count from 1, so id 3 picks index 2.
 */
#include "vehicles/HoverReadyChar.h"

#include <string>

#include "core/GameManager.h"
#include "core/HeroItem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace game {

void HoverReadyChar::Start() {
    const GameManager* gm = GameManager::Instance();
    const int id = gm != nullptr && gm->SelectedHero ? gm->SelectedHero->Id : 1;
    int index = id - 1;
    // A hero outside the list still leaves someone at the controls: the first hero.
    if (index < 0 || index >= static_cast<int>(AllChars.size())) {
        engine::Log::Warning(
            "VEHICLES", "no ready rider for hero " + std::to_string(id) + ", showing the first");
        index = 0;
    }
    // Checked again because with an empty list even the fallback index 0 is out of range.
    if (index < static_cast<int>(AllChars.size())) {
        if (engine::GameObject* rider = AllChars[static_cast<size_t>(index)].get()) {
            rider->SetActive(true);
        }
    }
}

}  // namespace game
