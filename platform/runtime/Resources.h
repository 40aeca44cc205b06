#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/Prefab.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

// Templates found by name ("Guns", a mission's call template, a car's wreck), the way a
// game loads a resource: content registers each template once, and any component can copy
// it into the scene by its name. One per runtime, created on first use.
class Resources {
public:
    static Resources& Of(Runtime& runtime);

    // Registers a template under its name; a second one of the same name replaces it.
    void Register(Prefab prefab);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The template of that name, or null.
    const Prefab* Find(std::string_view name) const;
    // A copy of the named template ("Name(Clone)"); an unknown name logs and gives null.
    GameObject* Instantiate(Runtime& runtime, std::string_view name, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr) const;
    size_t count() const { return prefabs_.size(); }

private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace engine
