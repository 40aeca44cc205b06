/*
 * Watches the first material of one renderer and, when it changes to the other set's first entry,
 * carries that change to the renderers gathered below this object. Collection happens once, at the
 * first change LateUpdate sees, and the list is reused from then on.
 */
#include "content/characters/BodyMaterialLink.h"

#include "platform/anim/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"

namespace content {

void BodyMaterialLink::Collect(engine::GameObject* object, bool top) {
    // The top object is exempt because it may have an Animator of its own.
    if (!top && object->GetComponent<engine::Animator>() != nullptr) {
        return;  // somebody else's body
    }
    std::vector<engine::Renderer*> found;
    object->GetComponents(found);
    for (engine::Renderer* r : found) {
        parts_.emplace_back(r);
    }
    for (engine::Transform* child : object->transform()->children()) {
        Collect(child->gameObject(), false);
    }
}

void BodyMaterialLink::Swap(const std::vector<std::shared_ptr<engine::Material>>& from,
                            const std::vector<std::shared_ptr<engine::Material>>& to) {
    for (const auto& ref : parts_) {
        engine::Renderer* r = ref.get();
        if (r == nullptr) {
            continue;
        }
        for (auto& slot : r->materials) {
            for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
                // Matching is by pointer. Stopping at the first match keeps a slot just changed
                // from being matched again by a later entry.
                if (slot == from[i]) {
                    slot = to[i];
                    break;
                }
            }
        }
    }
}

void BodyMaterialLink::LateUpdate() {
    engine::Renderer* r = body.get();
    if (r == nullptr || r->materials.empty() || high.empty() || low.empty()) {
        return;
    }
    const engine::Material* now = r->materials.front().get();
    if (now == shown_) {
        return;
    }
    if (!collected_) {
        collected_ = true;
        Collect(gameObject(), true);
    }
    if (now == low.front().get()) {
        Swap(high, low);
    } else if (now == high.front().get()) {
        Swap(low, high);
    }
    // Remembered even when it belongs to neither set, so the comparison isn't repeated every
    // frame.
    shown_ = now;
}

}  // namespace content
