#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Check.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Prefab.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/TickRoster.h"

namespace engine {

// A background scene load. Progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool cancelled = false;
};

using SceneBuilder = std::function<void(Runtime&)>;

// The engine runtime: scene objects, their components and ticks, the clock, delayed calls
// and routines, scenes and the services the rest of the engine plugs in.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The frame ------------------------------------------------------------------------
    // Runs one frame that advanced real time by realStep seconds.
    void Frame(float realStep);
    const Clock& time() const { return clock_; }
    void SetTimeScale(float scale);
    float timeScale() const { return clock_.timeScale; }

    // Objects -----------------------------------------------------------------------------
    // A new active object, a root of the scene being built or of the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Takes effect at the end of the frame (after a delay: once that much game time passed).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject* root);

    // While a build is open, new objects wait; closing the outermost build brings them into
    // play (every Awake of the build before the calls return). Scene loads and Instantiate
    // wrap their builders in one.
    void BeginBuild();
    void EndBuild();

    // Finding (active objects of the loaded scenes only) -----------------------------------
    // By type, the first in creation order. Components are kept in groups of their own type,
    // so a find tests each type once instead of every component: a big scene of props does not
    // slow down the search for its one director.
    template <class T>
    T* FindObjectOfType() const {
        const std::vector<int8_t>& matches = MatchesOf<T>();
        Component* first = nullptr;
        for (size_t g = 0; g < typeGroups_.size(); ++g) {
            if (matches[g] != 1) {
                continue;
            }
            for (Component* c : typeGroups_[g]) {
                if (c != nullptr && !c->pendingDestroy_ && c->gameObject_->activeInHierarchy_) {
                    if (first == nullptr || c->registryIndex_ < first->registryIndex_) {
                        first = c;
                    }
                    break;
                }
            }
        }
        return first != nullptr ? dynamic_cast<T*>(first) : nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        const std::vector<int8_t>& matches = MatchesOf<T>();
        std::vector<Component*> found;
        for (size_t g = 0; g < typeGroups_.size(); ++g) {
            if (matches[g] != 1) {
                continue;
            }
            for (Component* c : typeGroups_[g]) {
                if (c != nullptr && !c->pendingDestroy_ && c->gameObject_->activeInHierarchy_) {
                    found.push_back(c);
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
            return a->registryIndex_ < b->registryIndex_;
        });
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) {
            out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }
    GameObject* Find(std::string_view nameOrPath) const;
    // By tag, in creation order. Tagged objects are kept in lists by tag, so these look at
    // the objects with that tag only ("Untagged", the tag of most objects, scans them all).
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The same into a list the caller keeps (cleared first), so a regular search does not
    // allocate once the list has grown.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Every live component, in creation order (null slots are skipped).
    const std::vector<Component*>& allComponents() const { return components_; }

    // Scenes ------------------------------------------------------------------------------
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces the loaded scenes at the end of the frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    Scene* activeScene() const { return activeScene_; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& persistentScene() { return *persistent_; }

    // Services and systems ----------------------------------------------------------------
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_[std::type_index(typeid(T))] = service;
        serviceOrder_.push_back(service);
        knownServices_.clear();  // a service of a type found before may have been replaced
        if constexpr (std::is_base_of_v<RuntimeSystem, T>) {
            systems_.push_back(&ref);
        }
        return ref;
    }
    // Components ask for services every frame: a type found before is known by the address
    // of its type record, which spares hashing its name.
    template <class T>
    T* FindService() const {
        const std::type_info* type = &typeid(T);
        for (const KnownService& known : knownServices_) {
            if (known.type == type) {
                return static_cast<T*>(known.service);
            }
        }
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            return nullptr;
        }
        knownServices_.push_back({type, it->second.get()});
        return static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Service() const {
        T* s = FindService<T>();
        GLACIVAR_CHECK(s != nullptr, "RUNTIME", std::string("missing service ") + typeid(T).name());
        return *s;
    }
    // A system that is owned elsewhere (the window's renderer, a test's probe).
    void AddSystem(RuntimeSystem* system) { systems_.push_back(system); }
    // Tells the systems that an object now has another layer.
    void ObjectLayerChanged(GameObject& object) {
        for (RuntimeSystem* s : systems_) {
            s->ObjectLayerChanged(object);
        }
    }
    void RemoveSystem(RuntimeSystem* system);

    Scheduler& scheduler() { return scheduler_; }
    // Per-subsystem timers of the frame (off unless switched on).
    FrameTimers& frameTimers() { return timers_; }
    bool quitRequested() const { return quitRequested_; }
    void Quit() { quitRequested_ = true; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Tag;

    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    // An object of a tag: its creation serial (the list's order) and the object, null once
    // it left the list (the holes go at the end of the frame).
    struct Tagged {
        uint64_t serial;
        GameObject* object;
    };
    void TagChanged(GameObject& object, std::string_view before);
    void Untag(GameObject& object, std::string_view tag);
    void Register(Component* component);
    void Unregister(Component* component);
    // For each group of components of one type: whether that type is a T (1), not (0), or not
    // known yet (-1: the group had no live member to ask).
    template <class T>
    const std::vector<int8_t>& MatchesOf() const {
        std::vector<int8_t>& m = typeMatches_[std::type_index(typeid(T))];
        m.resize(typeGroups_.size(), -1);
        for (size_t g = 0; g < typeGroups_.size(); ++g) {
            if (m[g] >= 0) {
                continue;
            }
            for (Component* c : typeGroups_[g]) {
                if (c != nullptr) {
                    m[g] = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
                    break;
                }
            }
        }
        return m;
    }
    // Runs one tick over the components in play that have it; drops those whose base tick ran
    // (they lack it).
    template <void (Component::*Tick)(), bool Component::*Wants>
    void RunTicks(TickRoster::Tick tick);
    // Calls `hook` on every system (timed by each system's phase while the timers run).
    template <class Hook>
    void ForEachSystem(Hook hook);
    // Runs `work`, its time counted under `phase` while the timers run.
    template <class Work>
    void Timed(FramePhase phase, Work work);
    void GoLive(GameObject* object);
    void ComponentEnabled(Component* c);
    void ComponentDisabled(Component* c);
    void Activate(GameObject* object);    // subtree came into play
    void Deactivate(GameObject* object);  // subtree left play
    void BringIntoPlay(Component* c);
    void WakeComponents(GameObject* object);
    bool ActiveByHierarchy(const GameObject& object) const;
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUnloads();
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) const;
    void MarkPendingDestroy(GameObject* object);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FreeObject(GameObject* object);
    void AdvanceAsyncLoads(float realStep);
    void ApplySceneLoad();
    void BuildScene(const SceneEntry& entry, const std::vector<GameObject*>& leftovers);
    // Destroys every root of the scene; returns the roots that OnDestroy keeps making.
    std::vector<GameObject*> CloseScene(Scene& scene);
    void Adopt(const std::vector<GameObject*>& roots, Scene* scene);
    const SceneEntry* FindSceneEntry(std::string_view name) const;
    void CompactComponents();
    void RemoveRoot(GameObject* object);
    void AddRoot(GameObject* object, Scene* scene);
    Scene* SceneForNewRoot() const;

    Clock clock_;
    Scheduler scheduler_;
    FrameTimers timers_;
    double fixedAccumulator_ = 0.0;

    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, by slot
    std::vector<Component*> components_;                // creation order; null when gone
    // The same components by their own type, each group in creation order (null when gone).
    std::vector<std::vector<Component*>> typeGroups_;
    std::unordered_map<std::type_index, uint32_t> typeGroupOf_;
    mutable std::unordered_map<std::type_index, std::vector<int8_t>> typeMatches_;
    bool componentsHaveHoles_ = false;
    std::map<std::string, std::vector<Tagged>, std::less<>> tagged_;  // by tag, "Untagged" aside
    bool taggedHaveHoles_ = false;
    uint64_t nextSerial_ = 0;
    size_t liveObjects_ = 0;
    // Which components tick, by registry slot: the loops touch only those in play that have
    // the tick (a component without one is dropped after its first call).
    TickRoster roster_;
    std::vector<Component*> pendingStart_;
    // Weak, so a queued object freed meanwhile (a scene switch, a parent's destroy) is skipped.
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyBatch_;  // reused by ProcessDestroys
    std::vector<Ref<Component>> componentDestroyBatch_;
    std::vector<GameObject*> subtreeScratch_;  // reused by DestroyNow

    int buildDepth_ = 0;
    std::vector<GameObject*> builtObjects_;  // made while a build is open, in creation order

    std::deque<SceneEntry> sceneRegistry_;  // a deque: pendingLoad_ stays valid as scenes are added
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes, persistent one first
    Scene* persistent_ = nullptr;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    const SceneEntry* pendingLoad_ = nullptr;
    std::shared_ptr<AsyncOperation> pendingLoadOperation_;  // the background load it completes
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads_;
    std::vector<Component*> startBatch_;  // reused by RunPendingStarts

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;  // freed last-added first
    struct KnownService {
        const std::type_info* type;
        void* service;
    };
    mutable std::vector<KnownService> knownServices_;  // found before, in the order first asked
    std::vector<RuntimeSystem*> systems_;
    uint64_t transformChanges_ = 0;  // the clock of Transform::lastChange
    bool quitRequested_ = false;
};

}  // namespace engine
