/*
 * Sets up the objective scripts that a mission file names on a spawn. Each adder wraps the raw
 * settings in an ObjectiveSettings labelled with the object and component, adds or reuses the
 * script, and writes the settings into it. The adders that deal with knock-outs share a single
 * KnockOutTarget on the object, so they can be listed in any order. The freezable ones leave the
 * work to the functions of HeroFreezables.h.
 */
#include "content/gameplay/ObjectiveComponents.h"

#include <string>
#include <vector>

#include "content/gameplay/HeroFreezables.h"
#include "content/gameplay/ObjectiveSettings.h"
#include "freezing/CarIce.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/DestroyObject.h"
#include "missions/PlayerCar.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace content::objective_components {
namespace {

// The label names the culprit in log lines: a "CarIce" on an object called "Boss" reports as
// "Boss.CarIce".
ObjectiveSettings SettingsOf(const MissionComponent& c, const engine::GameObject& o,
                             const MissionSpawnContext& context) {
    return ObjectiveSettings(c.settings, o.name + "." + c.type, context.city);
}

// Gets the object's target, adding one only when there is none. A second target would split the
// health from the listeners that other adders attach.
engine::KnockOutTarget& KnockOut(engine::GameObject& o) {
    auto* target = o.GetComponent<engine::KnockOutTarget>();
    return target != nullptr ? *target : *o.AddComponent<engine::KnockOutTarget>();
}

}  // namespace

void AddDestroyGameObject(const MissionComponent& c, engine::GameObject& o,
                          const MissionSpawnContext& context) {
    const ObjectiveSettings s = SettingsOf(c, o, context);
    // A maker may have given the piece one already, with its own wreck: that stays the
    // default.
    auto* d = o.GetComponent<game::DestroyGameObject>();
    if (d == nullptr) {
        d = o.AddComponent<game::DestroyGameObject>();
        d->explodedBody = "CarWreck";
    }
    // Each current value serves as its own fallback, so a setting the file leaves out changes
    // nothing on a component that was there before.
    d->explodedBody = s.Text("explodedBody", d->explodedBody);
    d->destroyOnStart = s.Flag("destroyOnStart", d->destroyOnStart);
    d->explosionEffect = s.Text("explosion", d->explosionEffect);
}

void AddDestroyHuman(const MissionComponent& c, engine::GameObject& o,
                     const MissionSpawnContext& context) {
    const ObjectiveSettings s = SettingsOf(c, o, context);
    auto* human = o.AddComponent<game::DestroyHuman>();
    human->FiredBody = s.Text("firedBody", "FiredBody");
    // The operation goes to DestroyHuman itself and is spelled "CheckLevel"; the relay of
    // AddPunchingMission answers to "ChecKLevel" with a capital K. The names are matched as text,
    // so they must not be mixed up.
    if (s.Flag("countOnKnockOut", false)) {
        KnockOut(o).onKnockOut.AddOperation(human, "CheckLevel");
    }
}

void AddPunchingMission(const MissionComponent& c, engine::GameObject& o,
                        const MissionSpawnContext& context) {
    const ObjectiveSettings s = SettingsOf(c, o, context);
    auto* relay = o.AddComponent<game::CheckLevelOnPunchingMission>();
    engine::KnockOutTarget& target = KnockOut(o);
    // Operations are attached in file order, and a name listed twice is attached twice. An unknown
    // one is logged and skipped while the others still go in.
    for (const std::string& operation : s.Texts("onKnockOut", {"ChecKLevel"})) {
        if (operation == "ChecKLevel" || operation == "OnlyChecKLevel" ||
            operation == "DestroyMan") {
            target.onKnockOut.AddOperation(relay, operation);
        } else {
            engine::Log::Warning("MISSION", s.where() + ": \"" + operation +
                                                "\" is not an operation a knock-out can call");
        }
    }
}

void AddKnockOutTarget(const MissionComponent& c, engine::GameObject& o,
                       const MissionSpawnContext& context) {
    const ObjectiveSettings s = SettingsOf(c, o, context);
    // The health is written even when the file gives none, so a target that already had another
    // maximum goes to 100.
    KnockOut(o).maxHealth = s.Number("health", 100.0f);
}

void AddCharacterIce(const MissionComponent& c, engine::GameObject& o,
                     const MissionSpawnContext& context) {
    // The shooter flag is passed on to the maker of the freezable and not stored here.
    MakePersonFreezable(o, SettingsOf(c, o, context).Flag("shooter", false));
}

void AddCarIce(const MissionComponent& c, engine::GameObject& o,
               const MissionSpawnContext& context) {
    // The ice is made first because its own hitByCar is the fallback for the setting.
    game::CarIce* ice = MakeCarFreezable(o);
    // A mission's target car the hover car may ram down (three rams, a cool-down apart).
    ice->hitByCar = SettingsOf(c, o, context).Flag("hitByCar", ice->hitByCar);
}

void AddHelicopterIce(const MissionComponent&, engine::GameObject& o, const MissionSpawnContext&) {
    MakeHelicopterFreezable(o);
}

void AddDestroyObject(const MissionComponent& c, engine::GameObject& o,
                      const MissionSpawnContext& context) {
    const ObjectiveSettings s = SettingsOf(c, o, context);
    // Zero is accepted. A negative value is logged and replaced by 10, so -5 waits as long as a
    // missing setting.
    int seconds = s.Int("seconds", 10);
    if (seconds < 0) {
        s.Bad("seconds", "0 or more");
        seconds = 10;
    }
    o.AddComponent<game::DestroyObject>()->WaitTimeBeforeDestroy = seconds;
}

void AddPlayerCar(const MissionComponent&, engine::GameObject& o, const MissionSpawnContext&) {
    o.AddComponent<game::PlayerCar>();
}

}  // namespace content::objective_components
