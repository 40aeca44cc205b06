/*
 * Puts people into the city by copying a template and adding the components that drive it.
 * Walkers, gangsters and pursuers get a navigation agent and a movement script, while followers
 * get a trigger sphere instead of an agent. Armed people take the longest path: a brain is added
 * first, then either a gun or fists, then head tracking, and each step notes its components in a
 * PersonFighting record. The freezable is made last from that record, so that a freeze can stop
 * whatever was added. Each placement is bracketed by BeginBuild and EndBuild.
 */
#include "content/gameplay/CityLifePeople.h"

#include <memory>
#include <string_view>

#include "city/CustomChase.h"
#include "city/FollowScript.h"
#include "city/GangsterWalk.h"
#include "city/PedestrianWalk.h"
#include "content/gameplay/HeroFreezables.h"
#include "core/GameLayers.h"
#include "freezing/CharacterIce.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/kits/HeadTracking.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/MeleeAI.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ShooterAI.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPersonMass = 70.0f;  // what the rope's pull on a walker is reckoned against

// An unknown look costs a warning and a plain "Walker" instead of the person asked for, so a wrong
// name in the data shows up in the log. The mass is set after the fallback, so it applies to
// either copy, provided the template has a rigid body.
GameObject* CopyPerson(engine::Runtime& rt, const std::string& look, const Vector3& at,
                       const engine::Quaternion& facing, engine::Transform* parent) {
    GameObject* person = engine::Resources::Of(rt).Instantiate(rt, look, at, facing, parent);
    if (person == nullptr) {
        engine::Log::Warning("CITY", "no people template \"" + look + "\"; a walker instead");
        person = engine::Resources::Of(rt).Instantiate(rt, "Walker", at, facing, parent);
    }
    if (auto* body = person->GetComponent<engine::Rigidbody>()) {
        body->mass = kPersonMass;
    }
    return person;
}

// Searches depth first and tests the object itself before its children, so the first match in
// hierarchy order wins when a name occurs twice. Returns null when nothing matches; callers use
// that to tell whether a template has a part.
GameObject* FindNamed(GameObject& root, std::string_view name) {
    if (root.name == name) {
        return &root;
    }
    for (engine::Transform* child : root.transform()->children()) {
        if (GameObject* found = FindNamed(*child->gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

// Adds a new agent on every call, so call it once per person. Speed is the one value that differs
// between kinds of people; acceleration and turning are shared.
engine::NavMeshAgent* Agent(GameObject& person, float speed) {
    auto* agent = person.AddComponent<engine::NavMeshAgent>();
    agent->speed = speed;
    agent->acceleration = 8.0f;
    agent->angularSpeed = 360.0f;
    return agent;
}

// Gives the position and facing of a way point. An empty list or a point whose object is gone
// leaves the origin and no rotation.
void StartAt(const WayPointList& points, int start, Vector3& at, engine::Quaternion& facing) {
    at = {};
    facing = engine::Quaternion::identity();
    if (points.empty()) {
        return;
    }
    const int n = static_cast<int>(points.size());
    // Wraps any index into the list, negative ones too, since % keeps the sign in C++. With five
    // points, 7 gives 2, and -1 gives -1, then 4, then 4.
    const int i = ((start % n) + n) % n;
    if (const GameObject* p = points[static_cast<size_t>(i)].get()) {
        at = p->transform()->position();
        facing = p->transform()->rotation();
    }
}

// What the freeze of an armed person switches off.
struct PersonFighting {
    engine::Component* stateMachine = nullptr;
    engine::Component* shooterAI = nullptr;
    engine::ShooterCombat* shooterWeapon = nullptr;
    engine::Component* meleeAI = nullptr;
    engine::MeleeCombat* melee = nullptr;
    engine::Component* headTracking = nullptr;
};

// The person's freezable, with the fighting its freeze stops.
void MakeFreezable(GameObject& person, const PersonFighting& fighting) {
    // The flag tells the freezable whether this person shoots, read from the presence of a shooter
    // AI. Parts the person lacks stay null in the record and are passed on as null.
    game::CharacterIce* ice = MakePersonFreezable(person, fighting.shooterAI != nullptr);
    ice->aiStateMachine = fighting.stateMachine;
    ice->shooterAI = fighting.shooterAI;
    ice->shooterWeaponManager = fighting.shooterWeapon;
    ice->meleeAI = fighting.meleeAI;
    ice->meleeManager = fighting.melee;
    ice->headTracking = fighting.headTracking;
}

// The gun in the hand of an armed template and what shooting through it needs.
struct Gun {
    GameObject* gun = nullptr;
    bool rifle = false;
};

// A rifle is preferred over a pistol when a template holds both. `gun` is null when it holds
// neither, which the caller must check before arming the person.
Gun FindGun(GameObject& person) {
    if (GameObject* rifle = FindNamed(person, "Rifle")) {
        return {rifle, true};
    }
    return {FindNamed(person, "Pistol"), false};
}

// Expects a gun that was found, since it is used straight away. Builds the weapon, the combat
// component and the AI in that order because each refers to the one before, then records the last
// two for the freeze.
void Shooter(GameObject& person, const ArmedPersonSpec& setup, const Gun& gun,
             engine::EnemyBrain& brain, PersonFighting& fighting) {
    engine::Runtime& rt = person.runtime();
    auto* weapon = gun.gun->AddComponent<engine::ShooterWeapon>();
    // The rifle's reach of 80 stays above the AI's firing range of 60 set further down, so a shot
    // taken at the limit can still arrive.
    weapon->range = gun.rifle ? 80.0f : 45.0f;
    weapon->fireRate = 6.0f;
    weapon->muzzle = gun.gun;
    // An empty object at about chest height takes the place of the player's camera: both the
    // combat component and the AI aim from it.
    GameObject* aim = rt.CreateObject("Aim", person.transform());
    aim->transform()->SetLocalPosition({0.0f, 1.4f, 0.0f});
    auto* combat = person.AddComponent<engine::ShooterCombat>();
    combat->gunHolder = gun.gun->parentObject();
    combat->aimCamera = aim;
    combat->shootButton = "";  // no button: the AI pulls the trigger
    combat->hitMask = engine::LayerMask::Layer(game::layers::Default) |
                      engine::LayerMask::Layer(game::layers::RopeInteraction) |
                      engine::LayerMask::Layer(game::layers::Car) |
                      engine::LayerMask::Layer(game::layers::Player);
    // A tracer of warm light, drawn for a moment along each shot.
    GameObject* trace = rt.CreateObject("Tracer", person.transform());
    auto* line = trace->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.05f;
    line->endWidth = 0.02f;
    line->startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    line->endColor = {1.0f, 0.75f, 0.3f, 0.6f};
    auto* ai = person.AddComponent<engine::ShooterAI>();
    ai->weapon = combat;
    ai->aim = aim;
    ai->muzzle = gun.gun;
    ai->tracer = line;
    ai->seed = setup.seed;
    if (gun.rifle) {
        // A sniper: a long look down the scope, single shots, far but not deadly.
        ai->range = 60.0f;
        ai->aimTime = 1.6f;
        ai->burstShots = 1;
        ai->burstPauseMin = 2.6f;
        ai->burstPauseMax = 3.8f;
        ai->damage = 12.0f;
        ai->hitChanceNear = 0.5f;
        ai->hitChanceFar = 0.2f;
        ai->calmAiming = true;
        // A sniper must notice the hero at least as far out as it can fire. A sight range of 28
        // becomes 60, while 75 stays 75.
        brain.sightRange = std::max(setup.sightRange, 60.0f);
    }
    // Comes after the rifle values so that a damage given in the setup wins over both the AI's
    // default and the sniper's 12. Zero or less leaves those alone.
    if (setup.damage > 0.0f) {
        ai->damage = setup.damage;
    }
    if (GameObject* flash = engine::Resources::Of(rt).Instantiate(
            rt, "MuzzleFlash", gun.gun->transform()->position(), gun.gun->transform()->rotation(),
            gun.gun->transform())) {
        if (auto* particles = flash->GetComponent<engine::ParticleSystem>()) {
            // Neither starting by itself nor looping, the flash waits for the AI to play it. A
            // missing template or particle system just leaves the gun without one.
            particles->playOnAwake = false;
            particles->loop = false;
            ai->muzzleFlash = particles;
        }
    }
    auto* voice = person.AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    voice->outputAudioMixerGroup = "GameSound";
    const auto* clips = rt.FindService<engine::ClipLibrary>();
    // Looked up once here and kept by the listener below. With no clip library the pointer is null
    // and the gun fires silently.
    engine::AudioClipPtr shot =
        clips != nullptr ? clips->Find(gun.rifle ? "sniper" : "rifle") : nullptr;
    // The listener holds a reference instead of a bare pointer, so a shot fired after the audio
    // source is gone finds null and plays nothing.
    engine::Ref<engine::AudioSource> voiceRef(voice);
    ai->onShot.AddListener("GunSound", [voiceRef, shot] {
        if (engine::AudioSource* v = voiceRef.get(); v != nullptr && shot != nullptr) {
            v->PlayOneShot(shot, 0.6f);
        }
    });
    fighting.shooterAI = ai;
    fighting.shooterWeapon = combat;
}

void Brawler(GameObject& person, const ArmedPersonSpec& setup, PersonFighting& fighting) {
    auto* fists = person.AddComponent<engine::MeleeCombat>();
    fists->attackButton = "";  // no button: the AI swings
    // Its own hit test finds nobody to knock out; MeleeAI lands the blow on the hero.
    fists->hitMask = engine::LayerMask::Layer(game::layers::Player);
    auto* ai = person.AddComponent<engine::MeleeAI>();
    ai->melee = fists;
    // The fists take their timing from the AI so that the swing and the blow agree. The cooldown
    // is four fifths of the swing interval, for example 1.6 seconds for an interval of 2, so it
    // has run out before the next swing is due.
    fists->hitDelay = ai->windUp;
    fists->attackCooldown = ai->swingInterval * 0.8f;
    if (setup.damage > 0.0f) {
        ai->damage = setup.damage;
    }
    fighting.meleeAI = ai;
    fighting.melee = fists;
}

}  // namespace

GameObject* PlaceWalker(engine::Runtime& rt, engine::Transform* parent, const std::string& look,
                        const WayPointList& points, int start, float speed) {
    Vector3 at;
    engine::Quaternion facing;
    StartAt(points, start, at, facing);
    rt.BeginBuild();
    GameObject* person = CopyPerson(rt, look, at, facing, parent);
    Agent(*person, speed);
    auto* walk = person->AddComponent<game::PedestrianWalk>();
    walk->points = points;
    if (!points.empty()) {
        // The walker already stands on `start`, so it heads for the next point, wrapping at the
        // end: with five points, start 4 leads to 0. The empty check also avoids a division by
        // zero.
        walk->destPoint = (start + 1) % static_cast<int>(points.size());
    }
    rt.EndBuild();
    return person;
}

GameObject* PlaceGangsterPatrol(engine::Runtime& rt, engine::Transform* parent,
                                const std::string& look, const WayPointList& points, float speed) {
    Vector3 at;
    engine::Quaternion facing;
    StartAt(points, 0, at, facing);
    rt.BeginBuild();
    GameObject* person = CopyPerson(rt, look, at, facing, parent);
    Agent(*person, speed);
    person->AddComponent<game::GangsterWalk>()->points = points;
    rt.EndBuild();
    return person;
}

GameObject* PlaceArmedPerson(engine::Runtime& rt, engine::Transform* parent,
                             const ArmedPersonSpec& setup) {
    rt.BeginBuild();
    GameObject* person = CopyPerson(rt, setup.look, setup.position, setup.rotation, parent);
    person->name = setup.name;
    person->tag = "Enemy";
    person->layer = game::layers::Enemy;
    Agent(*person, 1.6f);
    // Stays null without a patrol, and the brain then has no calm behaviour to run: the person
    // stands guard.
    engine::Component* calm = nullptr;
    if (!setup.patrol.empty()) {
        auto* walk = person->AddComponent<game::GangsterWalk>();
        walk->points = setup.patrol;
        calm = walk;
    }
    person->AddComponent<engine::KnockOutTarget>();
    auto* brain = person->AddComponent<engine::EnemyBrain>();
    // Must be set before Shooter runs, which may raise it for a rifle; setting it later would undo
    // that.
    brain->sightRange = setup.sightRange;
    brain->calmBehaviour = calm;
    // The same four layers as the gun's hit mask in Shooter, so what stops a look also stops a
    // bullet. Change the two together.
    brain->sightBlockers = engine::LayerMask::Layer(game::layers::Default) |
                           engine::LayerMask::Layer(game::layers::RopeInteraction) |
                           engine::LayerMask::Layer(game::layers::Car) |
                           engine::LayerMask::Layer(game::layers::Player);
    PersonFighting fighting;
    fighting.stateMachine = brain;
    const Gun gun = FindGun(*person);
    // Wanting a shooter is not enough, the template must hold a gun too. Otherwise the person is
    // still placed, as a brawler, with a warning.
    if (setup.shooter && gun.gun != nullptr) {
        Shooter(*person, setup, gun, *brain, fighting);
    } else {
        if (setup.shooter) {
            engine::Log::Warning("CITY",
                                 "\"" + setup.look + "\" holds no gun; it fights with fists");
        }
        Brawler(*person, setup, fighting);
    }
    if (GameObject* head = FindNamed(*person, "Head")) {
        auto* look = person->AddComponent<engine::HeadTracking>();
        look->head = head;
        fighting.headTracking = look;
    }
    // Has to come after the fighting and head tracking are in place, because the record is copied
    // here and later changes to it would not reach the freezable.
    MakeFreezable(*person, fighting);
    rt.EndBuild();
    return person;
}

GameObject* PlacePursuer(engine::Runtime& rt, engine::Transform* parent, const std::string& look,
                         const Vector3& position, GameObject* target, float speed) {
    rt.BeginBuild();
    GameObject* person = CopyPerson(rt, look, position, engine::Quaternion::identity(), parent);
    auto* chase = person->AddComponent<game::CustomChase>();
    // The chase script moves through the agent, so it is handed over here. `start` is left
    // untouched for the caller's event.
    chase->navMeshAgent = Agent(*person, speed);
    chase->target = target;
    rt.EndBuild();
    return person;
}

GameObject* PlaceFollower(engine::Runtime& rt, engine::Transform* parent, const std::string& look,
                          const Vector3& position, GameObject* character, float reach) {
    rt.BeginBuild();
    GameObject* person = CopyPerson(rt, look, position, engine::Quaternion::identity(), parent);
    auto* trigger = person->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = reach;
    // Raises the sphere to the middle of the body. With a reach of 3 it spans from 2 below the
    // person's origin to 4 above it.
    trigger->center = {0.0f, 1.0f, 0.0f};
    person->AddComponent<game::FollowScript>()->Character = character;
    rt.EndBuild();
    return person;
}

}  // namespace content
