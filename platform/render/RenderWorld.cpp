/*
 * Keeps lists of the drawable components that have registered themselves, along with shared
 * primitive meshes and named pictures. The lists hold plain pointers and own nothing, so a
 * component must be removed before it is destroyed. Renderers use a stored slot for quick removal,
 * while the other kinds are searched linearly and keep their order.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

RenderWorld& RenderWorld::Of(Runtime& runtime) {
    if (RenderWorld* world = runtime.FindService<RenderWorld>()) {
        return *world;
    }
    return runtime.AddService<RenderWorld>();
}

// Unlike Of, this creates nothing and gives null when the runtime has no world yet.
RenderWorld* RenderWorld::Find(Runtime& runtime) {
    return runtime.FindService<RenderWorld>();
}

Light* RenderWorld::sun() const {
    Light* best = nullptr;
    for (Light* l : lights_) {
        // The strict comparison lets the light registered first win a tie; without a directional
        // light the result is null.
        if (l->type == LightType::Directional &&
            (best == nullptr || l->intensity > best->intensity)) {
            best = l;
        }
    }
    return best;
}

std::shared_ptr<Mesh> RenderWorld::Primitive(PrimitiveType type) {
    // The enum value is the array index, so a new shape also needs a larger array. The mesh is
    // built on first request and then shared, so changing it changes every object that uses it.
    auto& slot = primitives_[static_cast<size_t>(type)];
    if (!slot) {
        slot = PrimitiveMesh::Create(type);
    }
    return slot;
}

GameObject* RenderWorld::CreatePrimitive(Runtime& runtime, PrimitiveType type, std::string name,
                                         Transform* parent) {
    GameObject* object = runtime.CreateObject(std::move(name), parent);
    object->AddComponent<MeshFilter>()->mesh = Primitive(type);
    object->AddComponent<MeshRenderer>()->SetMaterial(Material::Lit(Color::white(), "Default"));
    return object;
}

void RenderWorld::SetPicture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    // Replacing the whole entry clears the other kind of source, so a name never keeps both a
    // texture and a target.
    pictures_[name] = Picture{std::move(texture), nullptr};
}

void RenderWorld::SetPicture(const std::string& name, std::shared_ptr<RenderTexture> target) {
    pictures_[name] = Picture{nullptr, std::move(target)};
}

void RenderWorld::RemovePicture(std::string_view name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) {
        pictures_.erase(it);
    }
}

// The pointer refers into the map: setting the same name changes what it shows, and removing the
// name leaves it dangling.
const Picture* RenderWorld::FindPicture(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

// Renderers are many and their order does not matter: each knows its slot, so leaving
// the list is a swap with the last one.
void RenderWorld::Add(Renderer* r) {
    if (r->worldIndex_ >= 0) {
        return;
    }
    r->worldIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
    const int index = r->worldIndex_;
    // Ignores a renderer that is not in this list, including one whose index belongs to another
    // world.
    if (index < 0 || index >= static_cast<int>(renderers_.size()) ||
        renderers_[static_cast<size_t>(index)] != r) {
        return;
    }
    Renderer* last = renderers_.back();
    renderers_[static_cast<size_t>(index)] = last;
    last->worldIndex_ = index;
    renderers_.pop_back();
    // Must come after the last renderer's index is updated: when r is itself the last one, that
    // update writes to r, and it would otherwise still look registered.
    r->worldIndex_ = -1;
}

void RenderWorld::Add(Camera* c) {
    AddOnce(cameras_, c);
}
void RenderWorld::Remove(Camera* c) {
    RemoveKeepingOrder(cameras_, c);
}
void RenderWorld::Add(Light* l) {
    AddOnce(lights_, l);
}
void RenderWorld::Remove(Light* l) {
    RemoveKeepingOrder(lights_, l);
}
void RenderWorld::Add(LineRenderer* l) {
    AddOnce(lines_, l);
}
void RenderWorld::Remove(LineRenderer* l) {
    RemoveKeepingOrder(lines_, l);
}
void RenderWorld::Add(ParticleSystem* p) {
    AddOnce(particles_, p);
}
void RenderWorld::Remove(ParticleSystem* p) {
    RemoveKeepingOrder(particles_, p);
}

}  // namespace engine
