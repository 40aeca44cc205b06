/*
 * Reads the call missions named by the index and registers a template for each. The files are
 * parsed once, up front; the template's build function keeps the data and runs for each copy. It
 * fills the mission group first and then walks the finished tree to add ice and the kidnapper's
 * health bar, so that order has to stay.
 */
#include "content/gameplay/MissionCalls.h"

#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "content/gameplay/CityData.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HeroFreezables.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/VehicleChase.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::GameObject;

constexpr int kMissionCount = 30;

// What the scene's last pass gives the career missions' pieces, for a copy made later: the
// ice for cars, people and the helicopter that have none yet.
void MakeFreezable(GameObject& object) {
    // The walk stops at an object it makes freezable and does not look at its children. An object
    // that already has its ice falls through these tests, and the walk goes on below it.
    if ((object.CompareTag("Car") || object.CompareTag("GangsterCar")) &&
        object.GetComponent<game::CarIce>() == nullptr) {
        MakeCarFreezable(object);
        return;
    }
    // The tag alone is not enough: an object named "Fire" or one without an Animator is passed
    // over here, and its children are searched instead.
    if (object.CompareTag("Enemy") && object.name != "Fire" &&
        object.GetComponent<game::CharacterIce>() == nullptr &&
        object.GetComponentInChildren<engine::Animator>(true) != nullptr) {
        MakePersonFreezable(object,
                            object.GetComponentInChildren<engine::ShooterCombat>(true) != nullptr);
        return;
    }
    if (object.CompareTag("Helicopter") && object.GetComponent<game::HelicopterIce>() == nullptr) {
        MakeHelicopterFreezable(object);
        return;
    }
    // Held as a list of its own, so objects added or removed during the walk do not disturb the
    // loop.
    const std::vector<engine::Transform*> children = object.transform()->children();
    for (engine::Transform* child : children) {
        MakeFreezable(*child->gameObject());
    }
}

void ArmKidnappers(GameObject& object, engine::Transform& canvas) {
    // Matched by exact name, so renaming the car in the mission data loses it the health bar. The
    // walk goes on through siblings, so several such cars are each armed.
    if (object.name == "KidnapperCar") {
        ArmKidnapperCar(canvas, object);
        return;
    }
    const std::vector<engine::Transform*> children = object.transform()->children();
    for (engine::Transform* child : children) {
        ArmKidnappers(*child->gameObject(), canvas);
    }
}

}  // namespace

std::vector<CallMission> LoadCallMissions() {
    std::vector<CallMission> calls;
    // With exceptions off, broken JSON gives a discarded value, which is not an object. A broken
    // file, a wrong root and a missing "calls" thus end in the same warning and an empty list.
    const nlohmann::json index =
        nlohmann::json::parse(DataFile("calls/index.json"), nullptr, false);
    const auto list = index.is_object() ? index.find("calls") : index.end();
    if (list == index.end() || !list->is_array()) {
        engine::Log::Warning("MISSION", "calls/index.json lists no call missions");
        return calls;
    }
    for (const nlohmann::json& name : *list) {
        if (!name.is_string()) {
            engine::Log::Warning("MISSION", "calls/index.json: a call's file is not a name");
            continue;
        }
        const std::string file = "calls/" + name.get<std::string>();
        const std::string_view text = DataFile(file);
        const nlohmann::json head = nlohmann::json::parse(text, nullptr, false);
        // The id is read ahead of ParseMission, which needs to be told the expected one. Ids 1 to
        // 30 pass; 0, 31 or a text is refused, and the remaining files are still read.
        const auto id = head.is_object() ? head.find("levelID") : head.end();
        if (id == head.end() || !id->is_number_integer() || id->get<int>() < 1 ||
            id->get<int>() > kMissionCount) {
            engine::Log::Warning("MISSION", file + " names no mission of the catalogue");
            continue;
        }
        calls.push_back({file, ParseMission(text, id->get<int>(), file)});
    }
    return calls;
}

void BuildCallMissions(GamePlayBuild& b) {
    const engine::Ref<GameObject> canvas = b.canvas;
    int number = 0;
    for (CallMission& call : LoadCallMissions()) {
        engine::Prefab prefab;
        // Counts accepted calls only: if the second of three files is refused, the third becomes
        // "CallMission2".
        prefab.name = "CallMission" + std::to_string(++number);
        // The closure owns the mission data and only reads it, so one template can build many
        // copies. The canvas is held as a Ref and checked at each build.
        prefab.build = [data = std::move(call.data), canvas](GameObject& root) {
            engine::Runtime& rt = root.runtime();
            FillMissionGroup(rt, CityData::Find(rt), data, root);
            MakeFreezable(root);
            if (GameObject* ui = canvas.get()) {
                ArmKidnappers(root, *ui->transform());
            }
        };
        // The name has to be listed before the prefab is moved into Register below.
        if (b.director != nullptr) {
            b.director->missionPrefabs.push_back(prefab.name);
        }
        engine::Resources::Of(b.runtime).Register(std::move(prefab));
    }
}

}  // namespace content
