#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class LevelItem;

// The steps every freezable shares: the effects' start, their detaching, the ice paint, the
// shatter and the clean-up after a mission-completing report.
namespace freeze {

using ObjectRef = engine::Ref<engine::GameObject>;

// Both effects wait, switched off, for the freeze.
void HideEffects(const ObjectRef& freezeFX, const ObjectRef& shatterFX);

// The effects leave the object so that they outlive it, where they stand; the freeze effect
// starts.
void DetachAndStart(const ObjectRef& freezeFX, const ObjectRef& shatterFX);

// Every material slot of the renderer turns to ice. No renderer, nothing; no material, the
// standard ice look.
void Paint(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& ice);
template <class R>
void PaintAll(const std::vector<engine::Ref<R>>& renderers,
              const std::shared_ptr<engine::Material>& ice) {
    for (const engine::Ref<R>& r : renderers) {
        Paint(r.get(), ice);
    }
}

// The shatter effect comes on, unless it is gone or (when `unlessEnded`) the mission is over.
void Shatter(const ObjectRef& shatterFX, bool unlessEnded);

// A mission-completing report takes the leftover effects away.
void DestroyEffects(const ObjectRef& freezeFX, const ObjectRef& shatterFX);

// The selected mission's record, or null.
const LevelItem* SelectedLevel();

// Whether SelectedMission of the director is one of `ids`.
bool SelectedMissionIs(std::initializer_list<int> ids);

}  // namespace freeze
}  // namespace game
