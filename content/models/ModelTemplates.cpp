/*
 * Maps each template name to a function that turns an empty root object into that model, and keeps
 * these pairs in one table. RegisterModelTemplates copies the table into engine::Resources,
 * BuildModel searches it and fills a new root at once, and ModelTemplateNames lists its names, so
 * an entry added to the table reaches all three. The table is made on first use and is not changed
 * afterwards. Random looks are drawn from the runtime's ModelKit when a model is filled, not when
 * it is registered.
 */
#include "content/models/ModelTemplates.h"

#include <functional>
#include <string>

#include "content/models/CarModels.h"
#include "content/models/EffectModels.h"
#include "content/models/GunModels.h"
#include "content/models/HelicopterModels.h"
#include "content/models/HoverModels.h"
#include "content/models/ModelKit.h"
#include "content/models/PickupModels.h"
#include "content/models/WreckModels.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using Fill = std::function<void(engine::GameObject&)>;

// The name is a view, so the text behind it must outlive the table, which lasts until the program
// ends. A string literal does; a temporary std::string would not.
struct Entry {
    std::string_view name;
    Fill fill;
};

// The kinds a traffic copy is drawn from; the police car and the special vehicles are
// placed on purpose, never at random.
constexpr CarKind kTrafficKinds[] = {CarKind::Sedan, CarKind::Sedan, CarKind::Hatchback,
                                     CarKind::Suv,   CarKind::Taxi,  CarKind::SportsCar};

// The paint a template copy wears: one chosen for each kind so a line-up reads well; the
// gangster car is black or dark red by the run's draw.
int DefaultPaint(CarKind kind, engine::GameObject& root) {
    switch (kind) {
        case CarKind::Sedan:
            return 1;
        case CarKind::Hatchback:
            return 5;
        case CarKind::Suv:
            return 3;
        case CarKind::SportsCar:
            return 0;
        case CarKind::GangsterCar:
            // The shift and the remainder keep bit 12 alone: a draw of 0x3000 gives 3 % 2 = 1, a
            // draw of 0x2000 gives 0. This is the one case that advances the generator.
            return static_cast<int>((ModelKit::Of(root.runtime()).NextRandom() >> 12) % 2);
        case CarKind::Van:
            return 6;
        case CarKind::BombVan:
            return 0;
        case CarKind::Truck:
            return 7;
        case CarKind::LoadedTruck:
            return 9;
        // Taxi, PoliceCar and KidnapperCar end up here.
        default:
            return 2;
    }
}

void FillTrafficCar(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // One draw settles both choices, so a traffic car advances the generator here by a single
    // step. For 0x00300500 the kind index is 0x3005 % 6 = 5, a sports car, and the paint is 3 %
    // kPaintCount. Sedan fills two of the six places and so comes up about twice as often as each
    // other kind.
    const uint32_t draw = kit.NextRandom();
    const CarKind kind = kTrafficKinds[(draw >> 8) % std::size(kTrafficKinds)];
    FillCar(root, kind, static_cast<int>((draw >> 20) % kPaintCount));
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (CarKind kind :
             {CarKind::Sedan, CarKind::Hatchback, CarKind::Suv, CarKind::Taxi, CarKind::SportsCar,
              CarKind::PoliceCar, CarKind::GangsterCar, CarKind::KidnapperCar, CarKind::Van,
              CarKind::BombVan, CarKind::Truck, CarKind::LoadedTruck}) {
            // The kind is captured by value because the loop variable is gone by the time the
            // function runs. DefaultPaint is called inside it, so the paint is chosen anew for
            // each copy.
            e.push_back({CarTemplateName(kind), [kind](engine::GameObject& root) {
                             FillCar(root, kind, DefaultPaint(kind, root));
                         }});
        }
        e.push_back({"TrafficCar", FillTrafficCar});
        e.push_back({"PoliceHelicopter", [](engine::GameObject& r) { FillHelicopter(r, true); }});
        e.push_back({"MissionHelicopter", [](engine::GameObject& r) { FillHelicopter(r, false); }});
        e.push_back({"HoverBoard", FillHoverBoard});
        e.push_back({"HoverBike", FillHoverBike});
        e.push_back({"HoverCar", FillHoverCar});
        e.push_back({"CarWreck", FillCarWreck});
        e.push_back({"HelicopterWreck", FillHelicopterWreck});
        e.push_back({"VanWreck", FillVanWreck});
        e.push_back({"TruckWreck", FillTruckWreck});
        e.push_back({"Debris", FillDebris});
        for (size_t i = 0; i < kGunLooks.size(); ++i) {
            // The index is captured by value too, and ties the name in kGunLooks to the look
            // FillGun builds.
            e.push_back({kGunLooks[i].templateName,
                         [i](engine::GameObject& r) { FillGun(r, static_cast<int>(i)); }});
        }
        e.push_back({"Guns", FillGuns});
        e.push_back({"Coin", FillCoin});
        e.push_back({"CheckPoint", [](engine::GameObject& r) { FillCheckPoint(r, false); }});
        e.push_back({"FinalCheckPoint", [](engine::GameObject& r) { FillCheckPoint(r, true); }});
        e.push_back({"GuidanceArrow", FillGuidanceArrow});
        e.push_back({"ParkingBay", FillParkingBay});
        e.push_back({"FireSpot", FillFireSpot});
        e.push_back({"Bomb", FillBombCrate});
        e.push_back({"IceBurst", FillIceBurst});
        e.push_back({"FreezeFX", FillFreezeFX});
        e.push_back({"ShatterFX", FillShatterFX});
        e.push_back({"RedFlare", FillRedFlare});
        e.push_back({"BeamSparks", FillBeamSparks});
        e.push_back({"Explosion", FillExplosion});
        e.push_back({"SpeedEffect", FillSpeedEffect});
        e.push_back({"MuzzleFlash", FillMuzzleFlash});
        e.push_back({"SnowBeam", FillSnowBeam});
        return e;
    }();
    return entries;
}

}  // namespace

void RegisterModelTemplates(engine::Runtime& runtime) {
    engine::Resources& resources = engine::Resources::Of(runtime);
    for (const Entry& entry : Entries()) {
        resources.Register({std::string(entry.name), entry.fill});
    }
}

engine::GameObject* BuildModel(engine::Runtime& runtime, engine::Transform* parent,
                               std::string_view templateName, const std::string& name) {
    for (const Entry& entry : Entries()) {
        // The match is exact and the first hit wins, so a second entry under the same name could
        // not be reached from here.
        if (entry.name == templateName) {
            // Creation and filling both happen between BeginBuild and EndBuild; a new exit path in
            // between must still call EndBuild. An unknown name never gets this far, so it leaves
            // no empty object behind.
            runtime.BeginBuild();
            engine::GameObject* root = runtime.CreateObject(name, parent);
            entry.fill(*root);
            runtime.EndBuild();
            return root;
        }
    }
    engine::Log::Warning("MODELS", "no model named \"" + std::string(templateName) + "\"");
    return nullptr;
}

const std::vector<std::string_view>& ModelTemplateNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& entry : Entries()) {
            n.push_back(entry.name);
        }
        return n;
    }();
    return names;
}

}  // namespace content
