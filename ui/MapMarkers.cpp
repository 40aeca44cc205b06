/*
 * Gathers the targets by tag and from the guidance arrow and lays a pooled marker over each.
 * Refresh sets height_ and resets shown_ before Place and Marker use them, so those two belong
 * inside a refresh. While it runs, shown_ is the next free pool slot; afterwards it is the number
 * of markers in view, and the slots beyond it are switched off, not destroyed.
 */
#include "ui/MapMarkers.h"

#include "missions/ArrowFollowTarget.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

void MapMarkers::Update() {
    // Unscaled time keeps the map up to date even when game time is slowed or stopped.
    const double now = runtime().time().unscaledTime;
    if (now < nextRefresh_) {
        return;
    }
    nextRefresh_ = now + refreshSeconds;
    Refresh();
}

// A marker of the pool, made on first use with a material of its own.
engine::GameObject* MapMarkers::Marker(int index, const std::shared_ptr<engine::Mesh>& shape,
                                       const engine::Color& color) {
    const auto at = static_cast<size_t>(index);
    // A slot whose object has been destroyed is filled again in place.
    if (at >= pool_.size() || pool_[at].get() == nullptr) {
        engine::GameObject* o = runtime().CreateObject("MapMarker", transform());
        o->layer = mapPlane.get() != nullptr ? mapPlane->layer : gameObject()->layer;
        o->AddComponent<engine::MeshFilter>();
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->SetMaterial(engine::Material::Unlit(color, "MapMarker"));
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        if (at >= pool_.size()) {
            pool_.resize(at + 1);
        }
        pool_[at] = o;
    }
    engine::GameObject* o = pool_[at].get();
    // The slot may have served another kind of target last time, so shape and colour are set on
    // every use. Each marker has its own material, so the colour does not spread to the others.
    o->GetComponent<engine::MeshFilter>()->mesh = shape;
    o->GetComponent<engine::MeshRenderer>()->material()->color = color;
    o->SetActive(true);
    return o;
}

// Flat on the plane under the target, a little above the plane and below the player's
// marker so that the player stays on top.
void MapMarkers::Place(const engine::GameObject* target, const std::shared_ptr<engine::Mesh>& shape,
                       const engine::Color& color, float lift) {
    if (target == nullptr || shape == nullptr) {
        return;
    }
    const engine::Vector3 at = target->transform()->position();
    // The slot is taken only after the null checks, so a skipped target leaves no stale marker in
    // the middle of the pool.
    engine::GameObject* marker = Marker(shown_++, shape, color);
    // The target's own height is ignored: a plane at y 100 and a lift of 2.5 put a vehicle's
    // marker at 102.5.
    marker->transform()->SetPosition({at.x, height_ + lift, at.z});
    marker->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    marker->transform()->SetLocalScale({markerSize, markerSize, 1.0f});
}

void MapMarkers::Refresh() {
    const engine::GameObject* plane = mapPlane.get();
    if (plane == nullptr) {
        return;
    }
    height_ = plane->transform()->position().y;
    shown_ = 0;
    runtime().FindGameObjectsWithTag("CheckPoint", found_);
    for (engine::GameObject* o : found_) {
        Place(o, checkPointShape, checkPointColor, 2.0f);
    }
    runtime().FindGameObjectsWithTag("GangsterCar", found_);
    for (engine::GameObject* o : found_) {
        Place(o, vehicleShape, vehicleColor, 2.5f);
    }
    // Drawn last of the three, so it stays visible over a checkpoint it points at.
    if (const ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        const engine::GameObject* target = arrow->Target.get();
        if (target != nullptr && target->activeInHierarchy()) {
            Place(target, targetShape, targetColor, 3.0f);
        }
    }
    // If the last refresh used 5 slots and this one 3, slots 3 and 4 are switched off here.
    for (size_t i = static_cast<size_t>(shown_); i < pool_.size(); ++i) {
        if (engine::GameObject* o = pool_[i].get()) {
            o->SetActive(false);
        }
    }
}

}  // namespace game
