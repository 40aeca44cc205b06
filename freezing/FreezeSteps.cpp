/*
 * Provides stateless steps that the freezable components call in sequence: HideEffects at start,
 * DetachAndStart and the painting on the freeze, Shatter after the wait. DestroyEffects can come
 * before or after the detaching, so DetachAndStart and Shatter first ask Usable whether an effect
 * is still there. The two mission queries read different singletons: SelectedLevel asks
 * GameManager, SelectedMissionIs asks LevelManager.
 */
#include "freezing/FreezeSteps.h"

#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "missions/LevelManager.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game::freeze {

namespace {

// An object waiting to be destroyed can still be reached through its reference, so a null test
// alone would let a dying effect be detached or switched on.
bool Usable(const ObjectRef& object) {
    const engine::GameObject* o = object.get();
    return o != nullptr && !o->pendingDestroy();
}

}  // namespace

void HideEffects(const ObjectRef& freezeFX, const ObjectRef& shatterFX) {
    for (const ObjectRef* fx : {&freezeFX, &shatterFX}) {
        if (engine::GameObject* o = fx->get()) {
            o->SetActive(false);
        }
    }
}

void DetachAndStart(const ObjectRef& freezeFX, const ObjectRef& shatterFX) {
    for (const ObjectRef* fx : {&freezeFX, &shatterFX}) {
        if (Usable(*fx)) {
            fx->get()->transform()->SetParent(nullptr, true);
        }
    }
    if (Usable(freezeFX)) {
        freezeFX.get()->SetActive(true);
    }
}

void Paint(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& ice) {
    if (renderer == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Material> look = ice != nullptr ? ice : engine::Material::Ice();
    // A renderer without slots gets one, since the loop below would have nothing to replace.
    if (renderer->materials.empty()) {
        renderer->materials.push_back(look);
        return;
    }
    for (std::shared_ptr<engine::Material>& slot : renderer->materials) {
        slot = look;
    }
}

void Shatter(const ObjectRef& shatterFX, bool unlessEnded) {
    if (unlessEnded) {
        const GameManager* game = GameManager::Instance();
        // Without a GameManager the mission counts as still running, and the shatter shows.
        if (game != nullptr && game->IsGameEnded) {
            return;
        }
    }
    if (Usable(shatterFX)) {
        shatterFX.get()->SetActive(true);
    }
}

void DestroyEffects(const ObjectRef& freezeFX, const ObjectRef& shatterFX) {
    for (const ObjectRef* fx : {&freezeFX, &shatterFX}) {
        if (engine::GameObject* o = fx->get()) {
            o->runtime().Destroy(o);
        }
    }
}

const LevelItem* SelectedLevel() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->SelectedLevel.get() : nullptr;
}

// Without a director no mission matches, so callers treat the report as not counting.
bool SelectedMissionIs(std::initializer_list<int> ids) {
    const LevelManager* director = LevelManager::Instance;
    if (director == nullptr) {
        return false;
    }
    for (int id : ids) {
        if (director->SelectedMission == id) {
            return true;
        }
    }
    return false;
}

}  // namespace game::freeze
