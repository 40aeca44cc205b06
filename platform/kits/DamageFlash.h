#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class ScreenFlash;
class ThirdPersonController;

// Answers a hurt hero with a full-screen flash (the red vignette): whenever one of the
// watched characters loses health, whatever hurt it (a shot, a punch, a car), the overlay is
// switched on and flashed. Lost health of less than minDamage in a frame does not count.
class DamageFlash : public Component {
public:
    std::vector<Ref<ThirdPersonController>> characters;
    Ref<ScreenFlash> flash;
    float minDamage = 0.5f;

    int flashes() const { return flashes_; }

    void Update() override;

private:
    std::vector<float> last_;  // the health each character had last frame
    int flashes_ = 0;
};

}  // namespace engine
