#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class AudioSource;
class LineRenderer;
class ShooterCombat;
}  // namespace engine

namespace game {

// What a shot of the hero's gun looks and sounds like: the gun's muzzle flashes, its own
// report plays ("shotgun", "sniper", "rifle" by the gun's name) and a bright tracer runs
// from the muzzle to what the shot hit, or to the end of the gun's range.
class GunShotEffects : public engine::Component {
public:
    engine::Ref<engine::ShooterCombat> shooter;  // on the same object when unset
    engine::Ref<engine::LineRenderer> tracer;
    engine::Ref<engine::AudioSource> voice;
    float tracerSeconds = 0.08f;

    void Awake() override;
    void Update() override;

    // The sound clip of a gun of that name: "Type: ShotGun" plays "shotgun".
    static const char* ClipFor(const std::string& gunName);

private:
    void OnShot();

    float tracerLeft_ = 0.0f;
};

}  // namespace game
