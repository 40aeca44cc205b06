#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The display heroes' look at each graphics level: glossy suits at the high level, matte
// ones below it, so the cheaper levels skip the highlights.
class DisplayMaterials : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> HerosModel;
    float HighSmoothness = 0.6f;
    float LowSmoothness = 0.1f;

    DisplayMaterials();

    void SetHighMaterils();
    void SetLowMaterils();

private:
    void Apply(float smoothness);
};

}  // namespace game
