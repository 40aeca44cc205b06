#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// On vehicles, bombs and other destructibles: blown up once after a short delay, replaced by
// a copy of its wreck, and counted in the missions that count wrecks.
class DestroyGameObject : public engine::Component {
public:
    std::string explodedBody;  // name of the wreck's template in the runtime's Resources
    engine::Ref<engine::GameObject> explodedBodyInstance;  // the wreck placed
    bool isDestroyed = false;
    bool destroyOnStart = false;
    // The blast shown and heard where the object goes up (a template and a clip by name;
    // empty for none).
    std::string explosionEffect = "Explosion";
    std::string explosionSound = "explosion";

    DestroyGameObject();

    void Start() override;

    void DestroyCar();
    void DestroyWithMoreDelay();
    void DestroyOnStart();
    void DestroyObj();
    void DestroyWithDelay();
    void DestroyWithMoreDelay2();
    void CheckLevel();
    void CheckCarStatus();

private:
    // The blow-up's common part: the blast, and the wreck where the object stands.
    void PlaceWreck();
    void Blast(const engine::Vector3& at);
};

}  // namespace game
