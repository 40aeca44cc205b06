/*
 * Gives scene objects the components that let them be frozen and shattered, with an ice material,
 * two effects and the list of meshes to cover. The public functions each handle one kind of object
 * and share Begin, which makes a second call on the same object harmless. MakeSceneFreezable
 * treats the city's props first, then walks the active scene by tag for cars, people and
 * helicopters. It must run after the builders, as objects added later are not seen.
 */
#include "content/gameplay/HeroFreezables.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelTemplates.h"
#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "freezing/PropsIce.h"
#include "missions/DestroyGameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Long enough to walk round a frozen car and see it, short enough that the city keeps moving:
// the frost sparkles for two seconds, the ice holds one more, then it breaks.
constexpr float kFrozenWaitTime = 3.0f;

std::shared_ptr<engine::Material> IceLook(engine::Runtime& rt) {
    return ModelKit::Of(rt).Material("FrozenIce", [] { return engine::Material::Ice(); });
}

// An effect as an inactive child, centred on the object and sized to it, with its sound.
GameObject* Effect(GameObject& owner, const char* model, const char* name, const char* clip,
                   float size) {
    // Returns null when the model cannot be built. Without a clip library the effect is still
    // made, only silent.
    engine::Runtime& rt = owner.runtime();
    GameObject* fx = BuildModel(rt, owner.transform(), model, name);
    if (fx == nullptr) {
        return nullptr;
    }
    fx->transform()->SetLocalScale(Vector3::one() * size);
    if (const auto* clips = rt.FindService<engine::ClipLibrary>()) {
        auto* sound = fx->AddComponent<engine::AudioSource>();
        sound->clip = clips->Find(clip);
        sound->outputAudioMixerGroup = "GameSound";
    }
    fx->SetActive(false);
    return fx;
}

// The common set-up of the five components.
template <class Ice>
Ice* Begin(GameObject& object, float size, bool& made) {
    // An object that already has the component keeps its settings and gets no second pair of
    // effects. `made` tells the caller whether the mesh fields still have to be filled.
    if (Ice* existing = object.GetComponent<Ice>()) {
        made = false;
        return existing;
    }
    made = true;
    Ice* ice = object.AddComponent<Ice>();
    ice->frozenWaitTime = kFrozenWaitTime;
    ice->freezeMaterial = IceLook(object.runtime());
    ice->freezeFX = Effect(object, "FreezeFX", "freezeFX", "freeze", size);
    ice->shatterFX = Effect(object, "ShatterFX", "shatterFX", "shatter", size);
    return ice;
}

// Every mesh renderer under the object but `except` (the effects have none).
std::vector<engine::Ref<engine::Renderer>> PartsOf(const GameObject& object,
                                                   const engine::Renderer* except) {
    std::vector<engine::Ref<engine::Renderer>> parts;
    // The argument true includes parts that are switched off at the moment.
    for (engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (r != except) {
            parts.emplace_back(r);
        }
    }
    return parts;
}

engine::MeshRenderer* BodyOf(const GameObject& object) {
    // Gives null when there is no "Body" child or it has no mesh renderer. PartsOf then leaves
    // nothing out, so every mesh counts as a part.
    const engine::Transform* body = object.transform()->Find("Body");
    return body != nullptr ? body->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Street furniture the beam blows up into debris.
bool BlownUpByTheBeam(const std::string& name) {
    return name == "Bench" || name == "Sign" || name == "BusStop" || name == "MepTree" ||
           name == "PalmTree";
}

// True when a parent already carries the component, in which case this object belongs to something
// that freezes as a whole.
template <class Ice>
bool HasAbove(const GameObject& object) {
    return object.GetComponentInParent<Ice>() != nullptr;
}

// Counts what the walk itself handled, for the log line.
struct SweepCounts {
    int cars = 0, people = 0, helicopters = 0;
};

// Walks a subtree, switched on or not; what is made freezable is not looked into further.
void Sweep(GameObject& object, SweepCounts& counts) {
    // Tags are tested before the children are visited, and a match ends the descent. A tagged
    // object below a car that was just made freezable is therefore not treated separately.
    const bool car = object.CompareTag("Car") || object.CompareTag("GangsterCar");
    if (car && !HasAbove<game::CarIce>(object)) {
        MakeCarFreezable(object);
        ++counts.cars;
        return;
    }
    // The tag alone is not enough: a person must also have an animator somewhere below, and
    // objects named "Fire" are passed over.
    if (object.CompareTag("Enemy") && object.name != "Fire" &&
        object.GetComponentInChildren<engine::Animator>(true) != nullptr &&
        !HasAbove<game::CharacterIce>(object)) {
        // Whoever has a ShooterCombat component, even a switched-off one, is treated as a shooter.
        MakePersonFreezable(object,
                            object.GetComponentInChildren<engine::ShooterCombat>(true) != nullptr);
        ++counts.people;
        return;
    }
    if (object.CompareTag("Helicopter") && !HasAbove<game::HelicopterIce>(object)) {
        MakeHelicopterFreezable(object);
        ++counts.helicopters;
        return;
    }
    // Children may be added below while walking; walk a copy of the list.
    const std::vector<engine::Transform*> children = object.transform()->children();
    for (engine::Transform* child : children) {
        Sweep(*child->gameObject(), counts);
    }
}

}  // namespace

game::CarIce* MakeCarFreezable(GameObject& car) {
    bool made = false;
    auto* ice = Begin<game::CarIce>(car, 1.4f, made);
    if (made) {
        // The body has its own field, so PartsOf leaves it out and it is not listed twice.
        ice->carMesh = BodyOf(car);
        ice->childMeshes = PartsOf(car, ice->carMesh.get());
    }
    return ice;
}

game::CharacterIce* MakePersonFreezable(GameObject& person, bool shooter) {
    bool made = false;
    auto* ice = Begin<game::CharacterIce>(person, 0.8f, made);
    if (made) {
        ice->isShooter = shooter;
        ice->bodySkinMesh = person.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        // Nothing is excluded here, so every mesh renderer found on the person is listed.
        ice->childMeshes = PartsOf(person, nullptr);
        // For anyone else the weapon manager stays unset.
        if (shooter) {
            ice->shooterWeaponManager = person.GetComponentInChildren<engine::ShooterCombat>(true);
        }
    }
    return ice;
}

game::HelicopterIce* MakeHelicopterFreezable(GameObject& helicopter) {
    bool made = false;
    auto* ice = Begin<game::HelicopterIce>(helicopter, 2.6f, made);
    if (made) {
        ice->heliMesh = BodyOf(helicopter);
        ice->childMeshes = PartsOf(helicopter, ice->heliMesh.get());
    }
    return ice;
}

game::PropsIce* MakePropFreezable(GameObject& prop) {
    bool made = false;
    auto* ice = Begin<game::PropsIce>(prop, 0.7f, made);
    if (made) {
        // A prop is expected to carry its mesh itself. Child meshes are not collected, unlike for
        // signboards.
        ice->propMesh = prop.GetComponent<engine::MeshRenderer>();
    }
    return ice;
}

game::BigSignboardsIce* MakeSignboardFreezable(GameObject& board) {
    bool made = false;
    auto* ice = Begin<game::BigSignboardsIce>(board, 2.4f, made);
    if (made) {
        ice->propMesh = board.GetComponent<engine::MeshRenderer>();
        ice->childMeshes = PartsOf(board, ice->propMesh.get());
    }
    return ice;
}

void MakeSceneFreezable(GamePlayBuild& b) {
    // Milliseconds for the log only; nothing is decided by it.
    const auto started = std::chrono::steady_clock::now();
    int props = 0;
    // Without a city only the walk through the scene takes place.
    if (b.city != nullptr) {
        for (const Prop& p : b.city->props) {
            GameObject* o = p.object.get();
            if (o == nullptr) {
                continue;
            }
            if (p.kind == PropKind::Billboard) {
                MakeSignboardFreezable(*o);
            } else {
                MakePropFreezable(*o);
            }
            // Added on top of the ice component, and only once, so an object that already has it
            // keeps its own debris setting.
            if (BlownUpByTheBeam(o->name) &&
                o->GetComponent<game::DestroyGameObject>() == nullptr) {
                o->AddComponent<game::DestroyGameObject>()->explodedBody = "Debris";
            }
            // Counts every prop still present, including any that had its component before.
            ++props;
        }
    }
    SweepCounts counts;
    if (engine::Scene* scene = b.runtime.activeScene()) {
        // Walks a copy, so changes to the scene's root list during the sweep cannot upset the
        // loop.
        const std::vector<GameObject*> roots = scene->roots;
        for (GameObject* root : roots) {
            Sweep(*root, counts);
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    engine::Log::Info(
        "HERO", "freezable: " + std::to_string(props) + " props, " + std::to_string(counts.cars) +
                    " cars, " + std::to_string(counts.people) + " people and " +
                    std::to_string(counts.helicopters) + " helicopters left to the last pass, in " +
                    std::to_string(ms) + " ms");
}

}  // namespace content
