/*
 * Turns the city's JSON settings text into a CityLifeSettings that starts out holding its
 * defaults. ReadCityLifeSettings parses the text and hands each section to small readers, which
 * find a key through Member, check type and range, and write to the caller's variable only once
 * the value has passed. A refused value therefore leaves the default standing and costs only that
 * one entry, not the whole file. Guards are stricter: one without a usable look, place, offset or
 * fight is dropped whole, because it has no default place to stand.
 */
#include "content/gameplay/CityLifeSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/runtime/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Upper limits on what is taken from the file: entries read from the guard list, patrol points
// read per guard, and the length of a text in bytes.
constexpr size_t kMaxGuards = 64;
constexpr size_t kMaxPatrolPoints = 16;
constexpr size_t kMaxName = 64;

void Warn(const std::string& what) {
    engine::Log::Warning("CITY", "citylife.json: " + what);
}

// Points into the parsed tree, so the result is good only while the root value lives. A key that
// is present but null still gives a pointer, so Number reports it as a bad value instead of
// treating it as absent.
const json* Member(const json& node, const char* key) {
    if (!node.is_object()) {
        return nullptr;
    }
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// An absent key is passed over without a warning. A value of the wrong type becomes NAN, so the
// one finite-and-in-range test refuses it together with numbers that are too small or too large;
// the warning names the value that stays.
void Number(const json& node, const char* key, float& out, float min, float max) {
    const json* v = Member(node, key);
    if (v == nullptr) {
        return;
    }
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (!std::isfinite(d) || d < min || d > max) {
        Warn("'" + std::string(key) + "' is not a number in " + std::to_string(min) + ".." +
             std::to_string(max) + "; keeping " + std::to_string(out));
        return;
    }
    out = static_cast<float>(d);
}

// Goes through Number to share its checks, then rounds to the nearest whole number: 2.6 in the
// file gives 3. The trip through float loses nothing for counts as small as the ones read here.
void Integer(const json& node, const char* key, int& out, int min, int max) {
    float f = static_cast<float>(out);
    Number(node, key, f, static_cast<float>(min), static_cast<float>(max));
    out = static_cast<int>(std::lround(f));
}

// A pair [low, high] with low <= high, both within [min, max].
void Span(const json& node, const char* key, float& low, float& high, float min, float max) {
    const json* v = Member(node, key);
    if (v == nullptr) {
        return;
    }
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Warn("'" + std::string(key) + "' is not a pair of numbers");
        return;
    }
    const auto a = (*v)[0].get<double>(), b = (*v)[1].get<double>();
    // Both ends are judged together, so a pair such as [12, 9] changes neither of them and low
    // can't end up above high.
    if (!(a >= min && b <= max && a <= b)) {
        Warn("'" + std::string(key) + "' is outside " + std::to_string(min) + ".." +
             std::to_string(max) + " or the wrong way round");
        return;
    }
    low = static_cast<float>(a);
    high = static_cast<float>(b);
}

// Fills `out` only after all three coordinates have passed, so a refused point leaves it as it
// was. Each coordinate must lie within 1000 units of zero.
bool Point(const json& v, engine::Vector3& out) {
    if (!v.is_array() || v.size() != 3) {
        return false;
    }
    float p[3];
    for (size_t i = 0; i < 3; ++i) {
        const double d = v[i].is_number() ? v[i].get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > 1000.0) {
            return false;
        }
        p[i] = static_cast<float>(d);
    }
    out = {p[0], p[1], p[2]};
    return true;
}

// False means a bad text, not a missing one: an absent key returns true and leaves `out` at its
// default. An empty string counts as bad.
bool Text(const json& node, const char* key, std::string& out) {
    const json* v = Member(node, key);
    if (v == nullptr) {
        return true;
    }
    if (!v->is_string() || v->get_ref<const std::string&>().empty() ||
        v->get_ref<const std::string&>().size() > kMaxName) {
        return false;
    }
    out = v->get<std::string>();
    return true;
}

void ReadGuards(const json& list, std::vector<CityLifeSettings::Guard>& out) {
    if (!list.is_array()) {
        Warn("'guards' is not a list");
        return;
    }
    // The limit counts entries read, not guards kept: of 70 entries the last 6 are ignored even if
    // some of the first 64 were left out.
    for (size_t i = 0; i < list.size() && i < kMaxGuards; ++i) {
        const json& g = list[i];
        CityLifeSettings::Guard guard;
        std::string fight = "shoot";
        const bool texts = Text(g, "look", guard.look) && Text(g, "place", guard.place) &&
                           Text(g, "fight", fight) && (fight == "shoot" || fight == "punch");
        const json* offset = Member(g, "offset");
        // Place has no default, so this also turns away an entry that isn't an object: Text finds
        // no keys in it and reports success, but the place stays empty.
        const bool placed =
            !guard.place.empty() && (offset == nullptr || Point(*offset, guard.offset));
        if (!texts || !placed) {
            Warn("guard " + std::to_string(i + 1) + " needs a look, a place, an offset [x, y, z] " +
                 "and a fight of \"shoot\" or \"punch\"; left out");
            continue;
        }
        guard.shooter = fight == "shoot";
        Number(g, "heading", guard.heading, -360.0f, 360.0f);
        if (const json* patrol = Member(g, "patrol"); patrol != nullptr && patrol->is_array()) {
            // A bad point is skipped and the others keep their order. If none is good the patrol
            // stays empty, which means a guard who stands still.
            for (size_t k = 0; k < patrol->size() && k < kMaxPatrolPoints; ++k) {
                engine::Vector3 p;
                if (Point((*patrol)[k], p)) {
                    guard.patrol.push_back(p);
                } else {
                    Warn("guard " + std::to_string(i + 1) + ": patrol point " +
                         std::to_string(k + 1) + " is not [x, y, z]; left out");
                }
            }
        }
        out.push_back(std::move(guard));
    }
    if (list.size() > kMaxGuards) {
        Warn("more than " + std::to_string(kMaxGuards) + " guards; the rest are left out");
    }
}

}  // namespace

CityLifeSettings ReadCityLifeSettings(std::string_view text) {
    CityLifeSettings s;
    // With exceptions switched off, broken JSON comes back as a discarded value, which isn't an
    // object and so falls into the branch below.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_object()) {
        Warn("not a JSON object; the city keeps its default life");
        return s;
    }
    float seed = static_cast<float>(s.seed);
    // Up to 16777216 (2 to the 24th) a float holds every whole number exactly, so the seed
    // survives the trip through Number. The lower limit of 0 keeps the cast to unsigned valid.
    Number(root, "seed", seed, 0.0f, 16777216.0f);
    s.seed = static_cast<uint64_t>(seed);

    // Stands in for an absent section, so the reads below run unchanged, find no keys and leave
    // the defaults.
    static const json kEmpty = json::object();
    const json* traffic = Member(root, "traffic");
    const json& t = traffic != nullptr ? *traffic : kEmpty;
    Integer(t, "pool", s.carPool, 0, 200);
    Integer(t, "wanted", s.carsWanted, 0, 200);
    Integer(t, "gangsterCars", s.gangsterCars, 0, 20);
    Span(t, "cruise", s.cruiseMin, s.cruiseMax, 1.0f, 40.0f);
    Number(t, "liveShare", s.liveShare, 0.3f, 1.5f);
    Number(t, "viewMargin", s.viewMargin, 0.0f, 200.0f);
    Number(t, "minRadius", s.minRadius, 30.0f, 1000.0f);
    Number(t, "spawnShare", s.spawnShare, 0.1f, 0.95f);
    Number(t, "spacing", s.carSpacing, 4.0f, 100.0f);
    Number(t, "cornerSpeed", s.cornerSpeed, 1.0f, 40.0f);
    Number(t, "mass", s.carMass, 10.0f, 100000.0f);
    Number(t, "damage", s.carDamage, 0.0f, 100.0f);
    Number(t, "engineVolume", s.engineVolume, 0.0f, 1.0f);
    // Has to follow both reads, since either number may have come from the file: a pool of 2 with
    // 3 gangster cars gives 2.
    s.gangsterCars = std::min(s.gangsterCars, s.carPool);

    const json* walkers = Member(root, "walkers");
    const json& w = walkers != nullptr ? *walkers : kEmpty;
    Integer(w, "pool", s.walkerPool, 0, 300);
    Integer(w, "wanted", s.walkersWanted, 0, 300);
    Number(w, "radiusShare", s.walkerRadiusShare, 0.2f, 1.0f);
    Span(w, "speed", s.walkSpeedMin, s.walkSpeedMax, 0.3f, 6.0f);
    Number(w, "spacing", s.walkerSpacing, 0.5f, 50.0f);
    Number(w, "sidewalkInset", s.sidewalkInset, 0.5f, 10.0f);
    Number(w, "pointSpacing", s.sidewalkPointSpacing, 4.0f, 100.0f);

    const json* heli = Member(root, "policeHelicopter");
    const json& h = heli != nullptr ? *heli : kEmpty;
    if (const json* on = Member(h, "enabled"); on != nullptr) {
        // The type is tested first because get<bool> throws on any other kind of value, such as 1
        // or "true".
        if (on->is_boolean()) {
            s.policeHelicopter = on->get<bool>();
        } else {
            Warn("'enabled' is not true or false");
        }
    }
    Number(h, "height", s.helicopterHeight, 5.0f, 400.0f);
    Number(h, "minDistance", s.helicopterMinDistance, 0.0f, 400.0f);
    Number(h, "speed", s.helicopterSpeed, 0.0f, 100.0f);

    if (const json* guards = Member(root, "guards")) {
        ReadGuards(*guards, s.guards);
    }
    return s;
}

}  // namespace content
