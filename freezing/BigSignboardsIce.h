#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace game {

// Makes a large signboard freezable: it turns to ice, shatters and is removed. It reports
// nothing.
class BigSignboardsIce : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float frozenWaitTime = 0.0f;  // seconds from freezing to the shatter (scene value)
    std::shared_ptr<engine::Material> freezeMaterial;
    ObjectRef freezeFX;
    ObjectRef shatterFX;
    bool canFreezeNow = false;
    float fadeTime = 1.0f;   // not read
    float fadeStart = 4.0f;  // not read
    engine::Ref<engine::MeshRenderer> propMesh;
    std::vector<engine::Ref<engine::Renderer>> childMeshes;

    BigSignboardsIce();

    void Start() override;

    void FreezeThis();
    void FadeOut();

    engine::Routine FreezeWait();
};

}  // namespace game
