#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

// Makes a small street prop freezable: every material slot turns to ice, then it shatters and
// is removed. It reports nothing.
class PropsIce : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float frozenWaitTime = 0.0f;  // seconds from freezing to the shatter (scene value)
    std::shared_ptr<engine::Material> freezeMaterial;
    ObjectRef freezeFX;
    ObjectRef shatterFX;
    bool canFreezeNow = false;
    float fadeTime = 1.0f;                       // not read
    float fadeStart = 4.0f;                      // not read
    engine::Ref<engine::MeshRenderer> propMesh;  // every material slot is painted

    PropsIce();

    void Start() override;

    void FreezeThis();
    void FadeOut();

    engine::Routine FreezeWait();
};

}  // namespace game
