/*
 * Keeps prefabs by name and hands a found one to the runtime for copying. The store is a service
 * of the runtime, added by the first call to Of.
 */
#include "platform/runtime/Resources.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Resources& Resources::Of(Runtime& runtime) {
    if (Resources* r = runtime.FindService<Resources>()) {
        return *r;
    }
    return runtime.AddService<Resources>();
}

void Resources::Register(Prefab prefab) {
    // A separate copy, because the prefab is moved into the map and keeps its own name for naming
    // clones.
    std::string key = prefab.name;
    prefabs_.insert_or_assign(std::move(key), std::move(prefab));
}

const Prefab* Resources::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

GameObject* Resources::Instantiate(Runtime& runtime, std::string_view name, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) const {
    const Prefab* prefab = Find(name);
    if (prefab == nullptr) {
        Log::Warning("RUNTIME", "no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return runtime.Instantiate(*prefab, position, rotation, parent);
}

}  // namespace engine
