/*
 * Runs the frame and manages the scenes, objects and components that take part in it. Frame sets
 * the clock, then passes control in a fixed order through fixed steps, updates, scheduled work,
 * rendering and clean-up. Starts, destroys and scene changes are queued and carried out at set
 * points, so they do not disturb a loop in progress. Destroyed entries leave null slots that
 * CompactComponents closes at the end of the frame. Objects made between BeginBuild and EndBuild
 * stay dormant until the outermost EndBuild wakes them together.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

constexpr double kMaxFixedTimePerFrame = 0.3333;
// Fixed steps compare against an accumulator of float steps; this keeps 50 steps per
// second of 1/50 s frames from losing one to rounding.
constexpr double kFixedStepEpsilon = 1e-7;
// A background load reaches its 0.9 hold this fast (per real second).
constexpr float kAsyncLoadRate = 1.8f;
// Game times are sums of float steps; a due time this close counts as reached. The scheduler
// uses the same margin, so a destroy and a delayed call of the same delay land together.
constexpr double kTimeEpsilon = 1e-6;
// OnDestroy may make objects in a scene that is closing; they close with it, round after
// round, up to this many rounds.
constexpr int kMaxCloseRounds = 8;

}  // namespace

Runtime::Runtime() : scheduler_(clock_) {
    knownServices_.reserve(32);  // finds of the first frames do not allocate
    // Made first, and neither unloads nor scene loads erase it, so it stays at index 0. RunUnloads
    // relies on that when it reads a size above 1 as another scene being left.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    persistent_ = scenes_.back().get();
    // Objects made before the first scene load (tests, the app's boot) live here.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    activeScene_ = scenes_.back().get();
}

Runtime::~Runtime() {
    // Every object leaves play (OnDisable, OnDestroy) before any service goes.
    for (auto& scene : scenes_) {
        CloseScene(*scene);
    }
    typeGroups_.clear();  // no find may meet what the objects below leave behind
    tagged_.clear();
    for (auto& object : objects_) {
        object.reset();
    }
    systems_.clear();
    knownServices_.clear();
    services_.clear();
    // Emptied from the back so that the newest entry goes first; a plain clear() promises no
    // order.
    while (!serviceOrder_.empty()) {
        serviceOrder_.pop_back();
    }
}

// The frame ---------------------------------------------------------------------------------

void Runtime::Frame(float realStep) {
    realStep = std::max(0.0f, realStep);
    clock_.frameCount++;
    // A copy for this frame: a SetTimeScale call from a later phase changes deltaTime from the
    // next frame on.
    clock_.frameTimeScale = clock_.timeScale;
    clock_.unscaledDeltaTime = realStep;
    // A long hitch (a window drag, a debugger stop) advances game time by at most the
    // fixed-step cap, so the simulation never leaps and game time stays in step with the
    // fixed steps at any time scale.
    clock_.deltaTime = static_cast<float>(std::min<double>(
        static_cast<double>(realStep) * clock_.frameTimeScale, kMaxFixedTimePerFrame));
    // Real time takes the whole hitch. After a 2 second stop at scale 1, unscaledTime gains 2
    // while time gains 0.3333.
    clock_.unscaledTime += realStep;
    clock_.time += clock_.deltaTime;

    if (timers_.enabled()) {
        timers_.CountFrame();
    }
    ForEachSystem([this](RuntimeSystem* s) { s->BeginFrame(*this); });
    // Uses the real step, so loads progress while the time scale is 0. A load that becomes ready
    // here is applied at the end of this same frame.
    Timed(FramePhase::Other, [&] { AdvanceAsyncLoads(realStep); });

    // 1. Fixed steps.
    RunFixedSteps();

    // 2. Start, then Update.
    Timed(FramePhase::Components, [this] { RunPendingStarts(); });
    RunTicks<&Component::Update, &Component::wantsUpdate_>(TickRoster::kUpdate);

    // 3. Delayed calls, then routines.
    Timed(FramePhase::Components, [this] {
        scheduler_.RunDueCalls();
        scheduler_.ResumeRoutines();
    });

    // 4. Tweens.
    ForEachSystem([this](RuntimeSystem* s) { s->AdvanceTweens(*this); });

    // 5. LateUpdate (objects made during this frame start first).
    Timed(FramePhase::Components, [this] { RunPendingStarts(); });
    RunTicks<&Component::LateUpdate, &Component::wantsLateUpdate_>(TickRoster::kLateUpdate);

    // 6. Rendering, 7. end-of-frame routines.
    ForEachSystem([this](RuntimeSystem* s) { s->Render(*this); });
    Timed(FramePhase::Components, [this] { scheduler_.ResumeEndOfFrame(); });
    ForEachSystem([this](RuntimeSystem* s) { s->EndFrame(*this); });

    // 8. Destroys, then a requested scene load.
    Timed(FramePhase::Other, [this] {
        // Destroys asked for during the frame finish before any scene closes or loads.
        ProcessDestroys();
        RunUnloads();
        ApplySceneLoad();
        // Catches what the closing scenes and the Awake calls of the new one asked to destroy.
        ProcessDestroys();
        // Comes last because it renumbers the slots, which no tick loop may be walking at that
        // moment.
        CompactComponents();
    });
}

// Calls the hook on the systems in list order. With timers on, each system's time is booked under
// the phase that the system itself names; with timers off the clock is not read.
template <class Hook>
void Runtime::ForEachSystem(Hook hook) {
    if (!timers_.enabled()) {
        for (RuntimeSystem* s : systems_) {
            hook(s);
        }
        return;
    }
    for (RuntimeSystem* s : systems_) {
        const FrameTimers::Clock::time_point started = FrameTimers::Clock::now();
        hook(s);
        timers_.Add(s->framePhase(), FrameTimers::Clock::now() - started);
    }
}

// Like ForEachSystem, but books the whole of the work under one given phase.
template <class Work>
void Runtime::Timed(FramePhase phase, Work work) {
    if (!timers_.enabled()) {
        work();
        return;
    }
    const FrameTimers::Clock::time_point started = FrameTimers::Clock::now();
    work();
    timers_.Add(phase, FrameTimers::Clock::now() - started);
}

void Runtime::SetTimeScale(float scale) {
    // NaN, infinity and negative scales keep the old value. Zero is accepted and stops game time.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("RUNTIME", "time scale " + std::to_string(scale) + " refused, kept " +
                                    std::to_string(clock_.timeScale));
        return;
    }
    clock_.timeScale = scale;
}

// Turns the frame's game time into whole steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01 for the next. The step must be above zero, since
// subtracting it is what ends the loop.
void Runtime::RunFixedSteps() {
    if (clock_.deltaTime <= 0.0f) {
        return;
    }
    // The cap bounds the catch-up work: with a step of 0.02 at most 16 steps run in a frame.
    fixedAccumulator_ = std::min(fixedAccumulator_ + clock_.deltaTime, kMaxFixedTimePerFrame);
    const float frameDelta = clock_.deltaTime;
    const float step = clock_.fixedDeltaTime;
    while (fixedAccumulator_ + kFixedStepEpsilon >= step) {
        fixedAccumulator_ -= step;
        clock_.inFixedStep = true;
        // During a step deltaTime reads as the step length, so code that uses it works in
        // FixedUpdate as well. The frame's value is put back after the loop.
        clock_.deltaTime = step;
        clock_.fixedTime += step;
        // Inside the loop, so a component made in one step has started before the next step ticks.
        Timed(FramePhase::Components, [this] { RunPendingStarts(); });
        RunTicks<&Component::FixedUpdate, &Component::wantsFixedUpdate_>(TickRoster::kFixedUpdate);
        ForEachSystem([this, step](RuntimeSystem* s) { s->FixedStep(*this, step); });
    }
    // The epsilon can let a step run on slightly too little time, which leaves a tiny negative
    // rest.
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
}

// One loop serves the three tick kinds; the tick method and the flag that belongs to it are
// template arguments.
template <void (Component::*Tick)(), bool Component::*Wants>
void Runtime::RunTicks(TickRoster::Tick tick) {
    // Components made during the loop wait for the next one (they have not started anyway).
    const bool timed = timers_.enabled();
    roster_.ForEach(tick, components_.size(), [&](size_t slot) {
        Component* c = components_[slot];
        // Tested slot by slot, because an earlier tick of this same loop may have disabled or
        // destroyed this component or its object.
        if (c == nullptr || !c->started_ || !c->enableCalled_ || c->pendingDestroy_ ||
            c->objectLeaving_) {
            return;
        }
        if (timed) {
            const FrameTimers::Clock::time_point started = FrameTimers::Clock::now();
            (c->*Tick)();
            timers_.Add(c->framePhase(), FrameTimers::Clock::now() - started);
        } else {
            (c->*Tick)();
        }
        if (!(c->*Wants)) {
            roster_.Drop(tick, slot);  // it lacks the tick: its base version ran
        }
    });
}

void Runtime::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // Start may bring more components into play. They gather in the emptied pendingStart_, and
        // the outer loop takes them in another round before returning.
        startBatch_.swap(pendingStart_);
        for (Component*& c : startBatch_) {
            if (c == nullptr) {
                continue;
            }
            Component* component = c;
            c = nullptr;
            // Cleared before the check below, so a component skipped as disabled can be queued
            // again by BringIntoPlay.
            component->queuedForStart_ = false;
            // A component disabled since it was queued starts when it is enabled again.
            if (component->started_ || !component->enableCalled_) {
                continue;
            }
            // Set before the call, so a Start that disables and re-enables its own component does
            // not queue a second Start.
            component->started_ = true;
            component->Start();
        }
        startBatch_.clear();
    }
}

// Objects -------------------------------------------------------------------------------------

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++liveObjects_;
    GameObject* object = objects_.back().get();
    // FreeObject finds the object by this index, so CompactComponents must rewrite it whenever
    // slots move.
    object->slot_ = objects_.size() - 1;
    // Serials only grow, which lets the tag lists keep creation order by sorting on them.
    object->serial_ = nextSerial_++;
    if (parent != nullptr) {
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
        // A child takes its parent's scene and is not listed among the scene's roots.
        object->scene_ = parent->owner_.scene_;
    } else {
        AddRoot(object, SceneForNewRoot());
    }
    // Inside a build the object is only recorded and stays not live, so no Awake runs until
    // EndBuild.
    if (buildDepth_ > 0) {
        builtObjects_.push_back(object);
    } else {
        object->live_ = true;
        object->RefreshActive();
    }
    return object;
}

GameObject* Runtime::Instantiate(const Prefab& prefab, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    BeginBuild();
    GameObject* root = CreateObject(prefab.name + "(Clone)", parent);
    if (prefab.build) {
        prefab.build(*root);
    }
    // Set after the builder, overriding any pose it gave the root, and before EndBuild, so Awake
    // already sees the final place.
    root->transform_.SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

// Without a given pose, the root keeps whatever the builder set.
GameObject* Runtime::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject* root = CreateObject(prefab.name + "(Clone)", parent);
    if (prefab.build) {
        prefab.build(*root);
    }
    EndBuild();
    return root;
}

void Runtime::BeginBuild() {
    buildDepth_++;
}

void Runtime::EndBuild() {
    GLACIVAR_CHECK(buildDepth_ > 0, "RUNTIME", "EndBuild without BeginBuild");
    // Builds nest: a prefab instantiated inside a scene build wakes together with the scene, not
    // at its own EndBuild.
    if (--buildDepth_ > 0) {
        return;
    }
    // Taken out first, because an Awake below may instantiate a prefab, which opens and ends a
    // build of its own on the member list.
    std::vector<GameObject*> built;
    built.swap(builtObjects_);
    // 1. The whole build is live and active before the first Awake runs, so an Awake can find
    //    any neighbour of the build, made before or after it.
    for (GameObject* o : built) {
        o->live_ = true;
    }
    for (GameObject* o : built) {
        // Written directly instead of through RefreshActive, so this pass changes flags without
        // running callbacks.
        o->activeInHierarchy_ = ActiveByHierarchy(*o);
    }
    // 2. Awake and OnEnable, object by object in creation order. An Awake may deactivate or
    //    destroy objects that have not woken yet; they are passed over.
    for (GameObject* o : built) {
        if (o->pendingDestroy_) {
            o->RefreshActive();
        } else if (o->activeInHierarchy_) {
            WakeComponents(o);
        }
    }
    // Objects moved under the build while it was open come back into play with it.
    for (GameObject* o : built) {
        for (size_t i = 0; i < o->transform_.children_.size(); ++i) {
            o->transform_.children_[i]->owner_.RefreshActive();
        }
    }
}

// Walks from the object up to its root; one ancestor that is not live, switched off or being
// destroyed makes the answer false.
bool Runtime::ActiveByHierarchy(const GameObject& object) const {
    for (const GameObject* o = &object; o != nullptr; o = o->parentObject()) {
        if (!o->live_ || o->pendingDestroy_ || !o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void Runtime::Destroy(GameObject* object, float delay) {
    if (object == nullptr || object->pendingDestroy_) {
        return;
    }
    if (delay > 0.0f) {
        // The object is not marked yet, so it plays on until the time is due. The weak reference
        // lets the entry lapse if something else destroys it first.
        delayedDestroys_.push_back({Ref<GameObject>(object), clock_.time + delay});
        return;
    }
    // The mark takes effect at once on the whole subtree, which stops ticks and leaves it out of
    // searches by tag or plain name. OnDisable, OnDestroy and the freeing wait for
    // ProcessDestroys.
    MarkPendingDestroy(object);
    pendingDestroy_.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
    // A component of an object on its way out goes with the object.
    if (component == nullptr || component->pendingDestroy_ ||
        component->gameObject_->pendingDestroy_) {
        return;
    }
    component->pendingDestroy_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

void Runtime::DontDestroyOnLoad(GameObject* root) {
    if (root == nullptr) {
        return;
    }
    if (root->transform_.parent_ != nullptr) {
        Log::Warning("RUNTIME", "only root objects survive scene loads: " + root->path());
        return;
    }
    if (root->scene_ == persistent_) {
        return;
    }
    // Must precede AddRoot, which overwrites the scene pointer that RemoveRoot uses to find the
    // old list.
    RemoveRoot(root);
    AddRoot(root, persistent_);
}

void Runtime::MarkPendingDestroy(GameObject* object) {
    object->pendingDestroy_ = true;
    for (auto& c : object->components_) {
        // Repeats the object's state on the component, so RunTicks can test it without visiting
        // the object.
        c->objectLeaving_ = true;
    }
    for (Transform* child : object->transform_.children_) {
        MarkPendingDestroy(&child->owner_);
    }
}

// Lists a parent before its children; DestroyNow depends on this when it frees in reverse.
void Runtime::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) const {
    out.push_back(object);
    for (Transform* child : object->transform_.children_) {
        CollectSubtree(&child->owner_, out);
    }
}

// Activation -------------------------------------------------------------------------------

void Runtime::Register(Component* component) {
    // The index is shared by components_ and the roster, so both must grow together here and
    // shrink together in CompactComponents.
    component->registryIndex_ = components_.size();
    components_.push_back(component);
    // typeid on the object gives its most derived type, so the component must be fully constructed
    // by now. A new type gets the next group number: with three groups present it becomes 3. A
    // known type keeps its own.
    const auto [group, added] = typeGroupOf_.try_emplace(std::type_index(typeid(*component)),
                                                         static_cast<uint32_t>(typeGroups_.size()));
    if (added) {
        typeGroups_.emplace_back();
    }
    std::vector<Component*>& members = typeGroups_[group->second];
    component->typeGroup_ = group->second;
    component->groupSlot_ = members.size();
    members.push_back(component);
    roster_.Add();
}

void Runtime::Unregister(Component* component) {
    // The slots are nulled rather than erased, so the indices of other components stay right until
    // the compaction.
    components_[component->registryIndex_] = nullptr;
    roster_.SetInPlay(component->registryIndex_, false);
    typeGroups_[component->typeGroup_][component->groupSlot_] = nullptr;
    componentsHaveHoles_ = true;
}

void Runtime::GoLive(GameObject* object) {
    object->live_ = true;
    object->RefreshActive();
}

// Takes a component through Awake, OnEnable and the queue for Start. The flags make repeated calls
// harmless: Awake runs once, OnEnable once per enabling, and a component waits in the queue at
// most once.
void Runtime::BringIntoPlay(Component* c) {
    if (!c->awoken_) {
        // Set before the callback, so a nested call made from Awake does not run it again.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (c->enabled_ && !c->enableCalled_ && !c->pendingDestroy_ &&
        c->gameObject_->activeInHierarchy_) {
        // Also set ahead of its callback: if OnEnable disables the component, ComponentDisabled
        // sees the flag and gives the matching OnDisable.
        c->enableCalled_ = true;
        roster_.SetInPlay(c->registryIndex_, true);
        c->OnEnable();
        if (!c->started_ && !c->queuedForStart_) {
            c->queuedForStart_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void Runtime::ComponentEnabled(Component* c) {
    BringIntoPlay(c);
}

void Runtime::ComponentDisabled(Component* c) {
    // Pairs each OnDisable with an earlier OnEnable; a component that was not enabled gets
    // neither.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        roster_.SetInPlay(c->registryIndex_, false);
        c->OnDisable();
    }
}

void Runtime::WakeComponents(GameObject* object) {
    // Components added during an Awake join the walk; the object may leave play midway.
    for (size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
        BringIntoPlay(object->components_[i].get());
    }
}

// The object's own components wake before its children. Both walks use indices because callbacks
// may add entries, and both stop if a callback switches the object off.
void Runtime::Activate(GameObject* object) {
    WakeComponents(object);
    for (size_t i = 0; i < object->transform_.children_.size() && object->activeInHierarchy_; ++i) {
        object->transform_.children_[i]->owner_.RefreshActive();
    }
}

void Runtime::Deactivate(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        ComponentDisabled(c);
        // Done when the object is deactivated; disabling a single component through
        // ComponentDisabled does not stop its scheduled work.
        scheduler_.StopAll(c);
    }
    for (size_t i = 0; i < object->transform_.children_.size(); ++i) {
        object->transform_.children_[i]->owner_.RefreshActive();
    }
}

// Destruction ------------------------------------------------------------------------------

void Runtime::ProcessDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= clock_.time + kTimeEpsilon) {
            // With no delay given this queues the object, and the loop below destroys it in this
            // same call.
            Destroy(it->object.get());
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is waiting. The batches are
    // members so that a frame with destroys does not allocate.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        componentDestroyBatch_.swap(pendingComponentDestroy_);
        for (const Ref<Component>& c : componentDestroyBatch_) {
            // A component whose object is also being destroyed is left to DestroyNow, which gives
            // it its OnDisable and OnDestroy there.
            if (c && !c->gameObject_->pendingDestroy_) {
                DestroyComponentNow(c.get());
            }
        }
        componentDestroyBatch_.clear();
        destroyBatch_.swap(pendingDestroy_);
        for (const Ref<GameObject>& o : destroyBatch_) {
            // Null when an earlier entry took this object along, for example a parent destroyed in
            // the same batch as its child.
            if (o) {
                DestroyNow(o.get());
            }
        }
        destroyBatch_.clear();
    }
}

void Runtime::DestroyNow(GameObject* object) {
    // Borrow the scratch list; a nested call (never expected) would simply allocate its own.
    std::vector<GameObject*> subtree;
    subtree.swap(subtreeScratch_);
    subtree.clear();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        // CloseScene passes roots that were not marked beforehand, so the mark is set here for the
        // whole subtree.
        o->pendingDestroy_ = true;
    }
    // Leave play: OnDisable of the whole subtree, then OnDestroy of every component that
    // woke. Index loops: a callback may add components.
    for (GameObject* o : subtree) {
        if (o->activeInHierarchy_) {
            // Cleared before the callbacks, so a component enabled or added by one of them does
            // not get its OnEnable on a dying object.
            o->activeInHierarchy_ = false;
            for (size_t i = 0; i < o->components_.size(); ++i) {
                ComponentDisabled(o->components_[i].get());
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_) {
                c->OnDestroy();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // Starts after the last OnDestroy of the subtree, so during those callbacks the
            // components are still registered and can reach each other.
            scheduler_.RemoveOwner(c.get());
            Unregister(c.get());
            if (c->queuedForStart_) {
                // Nulls the queue entry, which RunPendingStarts skips; otherwise it would call
                // Start on a freed component.
                std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(),
                             static_cast<Component*>(nullptr));
            }
        }
        componentsHaveHoles_ = true;
        // The systems hear of the object while it still exists, so they can drop what they hold
        // for it.
        for (RuntimeSystem* s : systems_) {
            s->ObjectDestroyed(*o);
        }
    }
    // Only the top of the subtree is linked to something that survives; the links below it go with
    // the objects.
    if (object->transform_.parent_ != nullptr) {
        object->transform_.DetachFromParent();
    } else {
        RemoveRoot(object);
    }
    // Children first, so no parent is freed while a child still points at it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        FreeObject(*it);
    }
    // Returned empty but with its capacity, for the next destroy to use.
    subtree.clear();
    subtreeScratch_.swap(subtree);
}

void Runtime::DestroyComponentNow(Component* c) {
    ComponentDisabled(c);
    if (c->awoken_) {
        c->OnDestroy();
    }
    scheduler_.RemoveOwner(c);
    Unregister(c);
    if (c->queuedForStart_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), c,
                     static_cast<Component*>(nullptr));
    }
    auto& list = c->gameObject_->components_;
    // Erasing the owning pointer frees the component, so this has to be the last use of c.
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Runtime::FreeObject(GameObject* object) {
    // The tag lists hold raw pointers, so the entry is cleared before the object is freed.
    if (object->tag != Tag::kUntagged) {
        Untag(*object, object->tag);
    }
    const size_t slot = object->slot_;
    objects_[slot].reset();
    --liveObjects_;
}

void Runtime::CompactComponents() {
    if (componentsHaveHoles_) {
        // Runs while the nulls in components_ still show which slots are going; after the erase
        // that would be lost.
        roster_.Compact(components_);
        std::erase(components_, nullptr);
        // std::erase keeps the order of the survivors, so components tick in the same order as
        // before under new numbers.
        for (size_t i = 0; i < components_.size(); ++i) {
            components_[i]->registryIndex_ = i;
        }
        for (std::vector<Component*>& members : typeGroups_) {
            std::erase(members, nullptr);
            for (size_t i = 0; i < members.size(); ++i) {
                members[i]->groupSlot_ = i;
            }
        }
        componentsHaveHoles_ = false;
    }
    if (taggedHaveHoles_) {
        for (auto& [tag, list] : tagged_) {
            std::erase_if(list, [](const Tagged& t) { return t.object == nullptr; });
        }
        taggedHaveHoles_ = false;
    }
    // Object slots are compacted once they are mostly empty.
    if (liveObjects_ * 2 < objects_.size()) {
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) {
            objects_[i]->slot_ = i;
        }
    }
}

// Finding -----------------------------------------------------------------------------------

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    // "A/B/C" looks for an active root "A" and asks its transform for "B/C". Roots that share the
    // name are tried in turn until one leads to an active object.
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest = nameOrPath.substr(slash + 1);
        for (const auto& scene : scenes_) {
            for (GameObject* root : scene->roots) {
                if (root->name == rootName && root->activeInHierarchy_) {
                    Transform* t = root->transform_.Find(rest);
                    if (t != nullptr && t->owner_.activeInHierarchy_) {
                        return &t->owner_;
                    }
                }
            }
        }
        return nullptr;
    }
    // A plain name matches children as well as roots. The slots are in creation order, so the
    // oldest active match wins.
    for (const auto& o : objects_) {
        if (o != nullptr && o->activeInHierarchy_ && !o->pendingDestroy_ && o->name == nameOrPath) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    // TagChanged keeps no list for untagged objects, so they are found by walking all the slots.
    if (tag == Tag::kUntagged) {
        for (const auto& o : objects_) {
            if (o != nullptr && o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag == tag) {
                return o.get();
            }
        }
        return nullptr;
    }
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) {
        return nullptr;
    }
    // The list is sorted by serial, so the first active entry is the oldest one. Null entries are
    // objects untagged since the last compaction.
    for (const Tagged& t : list->second) {
        if (t.object != nullptr && t.object->activeInHierarchy_ && !t.object->pendingDestroy_) {
            return t.object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void Runtime::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // Cleared before the lookup, so an unknown tag leaves it empty and a caller that reuses the
    // vector keeps its capacity.
    out.clear();
    if (tag == Tag::kUntagged) {
        for (const auto& o : objects_) {
            if (o != nullptr && o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag == tag) {
                out.push_back(o.get());
            }
        }
        return;
    }
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) {
        return;
    }
    for (const Tagged& t : list->second) {
        if (t.object != nullptr && t.object->activeInHierarchy_ && !t.object->pendingDestroy_) {
            out.push_back(t.object);
        }
    }
}

// Expects the object to carry its new tag already, with the old one passed in before.
void Runtime::TagChanged(GameObject& object, std::string_view before) {
    if (before != Tag::kUntagged) {
        Untag(object, before);
    }
    if (object.tag == Tag::kUntagged) {
        return;
    }
    auto list = tagged_.find(object.tag.str());
    if (list == tagged_.end()) {
        list = tagged_.emplace(object.tag.str(), std::vector<Tagged>{}).first;
    }
    // New objects come last; an older object re-tagged goes to its place in creation order.
    std::vector<Tagged>& members = list->second;
    // Cleared entries keep their serial, so the list stays sorted for this search. Serial 5 goes
    // between 3 and 9.
    const auto at =
        std::lower_bound(members.begin(), members.end(), object.serial_,
                         [](const Tagged& t, uint64_t serial) { return t.serial < serial; });
    members.insert(at, Tagged{object.serial_, &object});
}

void Runtime::Untag(GameObject& object, std::string_view tag) {
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) {
        return;
    }
    std::vector<Tagged>& members = list->second;
    auto at = std::lower_bound(members.begin(), members.end(), object.serial_,
                               [](const Tagged& t, uint64_t serial) { return t.serial < serial; });
    // An object that lost this tag and got it back can have several entries with its serial until
    // the compaction; the one still pointing at it is the one to clear.
    for (; at != members.end() && at->serial == object.serial_; ++at) {
        if (at->object == &object) {
            at->object = nullptr;
            taggedHaveHoles_ = true;
            return;
        }
    }
}

// Scenes --------------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    GLACIVAR_CHECK(!HasScene(name), "RUNTIME", "scene registered twice: " + name);
    sceneRegistry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool Runtime::HasScene(std::string_view name) const {
    return FindSceneEntry(name) != nullptr;
}

const Runtime::SceneEntry* Runtime::FindSceneEntry(std::string_view name) const {
    for (const SceneEntry& e : sceneRegistry_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

void Runtime::LoadScene(std::string_view name) {
    const SceneEntry* entry = FindSceneEntry(name);
    GLACIVAR_CHECK(entry != nullptr, "RUNTIME",
                   "LoadScene of unknown scene '" + std::string(name) + "'");
    // Records the request for ApplySceneLoad at the end of the frame. A later request in the same
    // frame replaces it.
    pendingLoad_ = entry;
    // Detaches an asynchronous operation that was waiting to be applied, so this load does not
    // mark it as done.
    pendingLoadOperation_ = nullptr;
}

void Runtime::LoadScene(int buildIndex) {
    for (const SceneEntry& e : sceneRegistry_) {
        if (e.buildIndex == buildIndex) {
            LoadScene(e.name);
            return;
        }
    }
    GLACIVAR_CHECK(false, "RUNTIME",
                   "LoadScene of unknown build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view name) {
    GLACIVAR_CHECK(FindSceneEntry(name) != nullptr, "RUNTIME",
                   "LoadSceneAsync of unknown scene '" + std::string(name) + "'");
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    asyncLoads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> Runtime::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    pendingUnloads_.push_back(op);
    return op;
}

void Runtime::AdvanceAsyncLoads(float realStep) {
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        AsyncOperation& op = **it;
        if (op.cancelled) {
            it = asyncLoads_.erase(it);
            continue;
        }
        // At 1.8 per real second the hold at 0.9 is reached in half a second, and the operation
        // waits there until activation is allowed.
        op.progress = std::min(0.9f, op.progress + realStep * kAsyncLoadRate);
        // One load is handed over at a time; a second one that is ready stays in the list until
        // pendingLoad_ is free again.
        if (op.progress >= 0.9f && op.allowSceneActivation && pendingLoad_ == nullptr) {
            pendingLoad_ = FindSceneEntry(op.sceneName);
            pendingLoadOperation_ = *it;
            it = asyncLoads_.erase(it);
            continue;
        }
        ++it;
    }
}

void Runtime::RunUnloads() {
    std::vector<std::shared_ptr<AsyncOperation>> unloads;
    // An unload requested by an OnDestroy during this pass lands in the emptied member and waits
    // for the next frame.
    unloads.swap(pendingUnloads_);
    for (auto& op : unloads) {
        for (size_t i = 0; i < scenes_.size(); ++i) {
            Scene* scene = scenes_[i].get();
            if (scene == persistent_ || scene->name != op->sceneName) {
                continue;
            }
            // Closing comes before the erase, because the callbacks still need the scene. Roots
            // that outlast it are kept aside and moved to another scene below.
            const std::vector<GameObject*> leftovers = CloseScene(*scene);
            if (activeScene_ == scene) {
                activeScene_ = nullptr;
            }
            scenes_.erase(scenes_.begin() + static_cast<long>(i));
            if (activeScene_ == nullptr) {
                // Above 1 means something besides the persistent scene is open, and the most
                // recently added one becomes active.
                activeScene_ = scenes_.size() > 1 ? scenes_.back().get() : nullptr;
            }
            Adopt(leftovers, activeScene_ != nullptr ? activeScene_ : persistent_);
            break;
        }
        // Reached also when no open scene had the name, so whoever waits on the operation is
        // released.
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void Runtime::ApplySceneLoad() {
    if (pendingLoad_ == nullptr) {
        return;
    }
    const SceneEntry* entry = pendingLoad_;
    std::shared_ptr<AsyncOperation> op = std::move(pendingLoadOperation_);
    // Cleared before any callback runs, so a LoadScene call from an OnDestroy or an Awake is kept
    // for the next frame.
    pendingLoad_ = nullptr;

    // Single mode: every scene but the survivors' closes.
    std::vector<GameObject*> leftovers;
    for (auto& scene : scenes_) {
        if (scene.get() != persistent_) {
            const std::vector<GameObject*> left = CloseScene(*scene);
            leftovers.insert(leftovers.end(), left.begin(), left.end());
        }
    }
    std::erase_if(scenes_, [this](const auto& s) { return s.get() != persistent_; });
    activeScene_ = nullptr;

    BuildScene(*entry, leftovers);
    // Marked after BuildScene has returned, when the new scene's objects have had their Awake.
    if (op != nullptr) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

std::vector<GameObject*> Runtime::CloseScene(Scene& scene) {
    for (int round = 0; round < kMaxCloseRounds && !scene.roots.empty(); ++round) {
        // A copy, since DestroyNow removes entries from scene.roots. The weak references skip a
        // root that a callback has already caused to be freed, and roots added meanwhile are taken
        // in the next round.
        std::vector<Ref<GameObject>> roots(scene.roots.begin(), scene.roots.end());
        for (const Ref<GameObject>& root : roots) {
            if (root) {
                DestroyNow(root.get());
            }
        }
    }
    if (!scene.roots.empty()) {
        Log::Warning("RUNTIME", "objects made in OnDestroy keep being made while scene " +
                                    scene.name + " closes; " + std::to_string(scene.roots.size()) +
                                    " left alive");
    }
    return scene.roots;
}

// Adds without RemoveRoot, because the roots' old scene may already be gone and its pointer must
// not be followed.
void Runtime::Adopt(const std::vector<GameObject*>& roots, Scene* scene) {
    for (GameObject* root : roots) {
        AddRoot(root, scene);
    }
}

void Runtime::BuildScene(const SceneEntry& entry, const std::vector<GameObject*>& leftovers) {
    Log::Info("RUNTIME", "loading scene " + entry.name);
    scenes_.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
    activeScene_ = scenes_.back().get();
    Adopt(leftovers, activeScene_);
    // Sends roots made by the builder to this scene. It is reset before EndBuild, so roots made in
    // an Awake go by activeScene_ instead.
    buildingScene_ = activeScene_;
    BeginBuild();
    entry.builder(*this);
    buildingScene_ = nullptr;
    EndBuild();
}

void Runtime::RemoveRoot(GameObject* object) {
    if (object->scene_ != nullptr) {
        std::erase(object->scene_->roots, object);
    }
}

void Runtime::AddRoot(GameObject* object, Scene* scene) {
    scene->roots.push_back(object);
    // The whole subtree changes scene with its root, since children hold a scene pointer of their
    // own.
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->scene_ = scene;
    }
}

// The scene being built comes first, then the active one; the persistent scene takes roots made
// while neither exists.
Scene* Runtime::SceneForNewRoot() const {
    if (buildingScene_ != nullptr) {
        return buildingScene_;
    }
    if (activeScene_ != nullptr) {
        return activeScene_;
    }
    return persistent_;
}

// Must not be called from a system's hook, as ForEachSystem is walking this same list at that
// time.
void Runtime::RemoveSystem(RuntimeSystem* system) {
    std::erase(systems_, system);
}

}  // namespace engine
