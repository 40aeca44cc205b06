#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Renderer;
}

namespace content {

// Keeps a hero's whole body in one material set. The graphics settings switch only the
// first material of the body renderer (the model's third child, "Hips") between a hero's
// high and low set; when that happens, every other part of the model swaps to the same set,
// slot by slot. People carried inside the model keep their own materials.
class BodyMaterialLink : public engine::Component {
public:
    engine::Ref<engine::Renderer> body;
    std::vector<std::shared_ptr<engine::Material>> high;  // [0] is the body's
    std::vector<std::shared_ptr<engine::Material>> low;   // matching slot for slot

    void LateUpdate() override;

private:
    void Collect(engine::GameObject* object, bool top);
    void Swap(const std::vector<std::shared_ptr<engine::Material>>& from,
              const std::vector<std::shared_ptr<engine::Material>>& to);

    std::vector<engine::Ref<engine::Renderer>> parts_;
    const engine::Material* shown_ = nullptr;
    bool collected_ = false;
};

}  // namespace content
