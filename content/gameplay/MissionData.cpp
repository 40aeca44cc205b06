/*
 * Reads mission JSON into MissionData and keeps going past bad entries: an absent key leaves the
 * default silently, and a value of the wrong type is logged with its path in the file. LoadMission
 * fetches the text and ParseMission walks the root object, using Reader for single values and the
 * Read functions for nested ones. ReadSpawn and ReadSpawns call each other, so spawns can nest.
 * Only unreadable text or a root that is not an object costs the whole mission, and even then the
 * result carries its id.
 */
#include "content/gameplay/MissionData.h"

#include <cstdio>

#include "content/ContentData.h"
#include "platform/runtime/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Reads the entries of one JSON object, logging each entry it cannot use.
class Reader {
public:
    // Keeps a reference to the object, so the parsed JSON has to outlive the Reader. The text is
    // the path shown in warnings, such as "missions/07.json.spawns[2]".
    Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // Null means the key is absent. A key written with a JSON null is found, so the typed readers
    // report it as a wrong type.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // Like the other typed readers, writes only on a match: whatever the caller already holds in
    // the output is the default.
    void Bool(const char* key, bool& out) const {
        if (const json* v = Find(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                Bad(key, "true or false");
            }
        }
    }
    void Int(const char* key, int& out) const {
        if (const json* v = Find(key)) {
            // A number written as 3.0 is refused here, while Float takes both 3 and 3.0.
            if (v->is_number_integer()) {
                out = v->get<int>();
            } else {
                Bad(key, "a whole number");
            }
        }
    }
    void Float(const char* key, float& out) const {
        if (const json* v = Find(key)) {
            if (v->is_number()) {
                out = v->get<float>();
            } else {
                Bad(key, "a number");
            }
        }
    }
    void String(const char* key, std::string& out) const {
        if (const json* v = Find(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                Bad(key, "a text");
            }
        }
    }
    void Vector(const char* key, engine::Vector3& out) const {
        if (const json* v = Find(key)) {
            // All three elements are checked before anything is written, so a bad list never
            // leaves a half-changed vector.
            if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
                (*v)[2].is_number()) {
                out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
            } else {
                Bad(key, "three numbers");
            }
        }
    }
    // Only logs. The caller has to make the message true by leaving, or putting back, the default.
    void Bad(const char* key, const char* wanted) const {
        engine::Log::Warning(
            "MISSION", where_ + ": \"" + key + "\" should be " + wanted + "; the default is kept");
    }
    const std::string& where() const { return where_; }

private:
    const json& object_;
    std::string where_;
};

MissionSpot ReadSpot(const json& value, const std::string& where) {
    MissionSpot spot;
    if (!value.is_object()) {
        engine::Log::Warning("MISSION", where + " should be an object; the start is used");
        return spot;
    }
    const Reader r(value, where);
    r.String("place", spot.place);
    r.Vector("offset", spot.offset);
    r.Float("heading", spot.heading);
    return spot;
}

// Empty only when the key is absent. A key with an unusable value still yields a default spot, so
// the caller's own fallback for an empty result does not apply.
std::optional<MissionSpot> OptionalSpot(const Reader& r, const char* key) {
    if (const json* v = r.Find(key)) {
        return ReadSpot(*v, r.where() + "." + key);
    }
    return std::nullopt;
}

// Declared ahead because ReadSpawn needs it for children, while its body needs ReadSpawn.
std::vector<MissionSpawn> ReadSpawns(const Reader& r, const char* key);

// Expects an object; ReadSpawns checks that before calling.
MissionSpawn ReadSpawn(const json& value, const std::string& where) {
    MissionSpawn spawn;
    const Reader r(value, where);
    r.String("template", spawn.templateName);
    r.String("name", spawn.name);
    // The spot has no object of its own: "place", "offset" and "heading" stand beside the spawn's
    // name.
    spawn.spot = ReadSpot(value, where);
    r.String("tag", spawn.tag);
    r.Bool("active", spawn.active);
    r.Float("scale", spawn.scale);
    if (const json* roles = r.Find("roles")) {
        if (!roles->is_array()) {
            r.Bad("roles", "a list of texts");
        } else {
            for (const json& role : *roles) {
                // An entry that is not a text becomes an empty name and so ends in the
                // unknown-role warning. One spawn may hold several roles.
                const std::string name = role.is_string() ? role.get<std::string>() : "";
                if (name == "checkPoint") {
                    spawn.checkPoint = true;
                } else if (name == "arrowTarget") {
                    spawn.arrowTarget = true;
                } else if (name == "peopleToHit") {
                    spawn.peopleToHit = true;
                } else if (name == "helicopterPath") {
                    spawn.helicopterPath = true;
                } else {
                    engine::Log::Warning("MISSION", where + ": unknown role " + role.dump());
                }
            }
        }
    }
    if (const json* list = r.Find("components")) {
        if (!list->is_array()) {
            r.Bad("components", "a list");
        } else {
            for (const json& item : *list) {
                if (item.is_object() && item.contains("type") && item["type"].is_string()) {
                    // The whole entry is kept with its type, so the component's other keys are
                    // still there when it is added to the object.
                    spawn.components.push_back({item["type"].get<std::string>(), item});
                } else {
                    engine::Log::Warning("MISSION", where + ": a component needs a \"type\"");
                }
            }
        }
    }
    r.String("make", spawn.make);
    if (const json* pattern = r.Find("pattern")) {
        if (pattern->is_object()) {
            spawn.pattern = *pattern;
        } else {
            r.Bad("pattern", "an object");
        }
    }
    // The complete object is kept, because makers and the "hide" list look up keys that are not
    // read here.
    spawn.settings = value;
    spawn.children = ReadSpawns(r, "children");
    return spawn;
}

std::vector<MissionSpawn> ReadSpawns(const Reader& r, const char* key) {
    // An absent list and an empty one give the same result, without a warning.
    std::vector<MissionSpawn> out;
    const json* list = r.Find(key);
    if (list == nullptr) {
        return out;
    }
    if (!list->is_array()) {
        r.Bad(key, "a list of spawns");
        return out;
    }
    // The index is the place in the file, counting entries that are left out, so a path like
    // "spawns[2].children[0]" can be followed by hand.
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = r.where() + "." + key + "[" + std::to_string(i) + "]";
        if ((*list)[i].is_object()) {
            out.push_back(ReadSpawn((*list)[i], where));
        } else {
            engine::Log::Warning("MISSION", where + " should be an object; it is left out");
        }
    }
    return out;
}

MissionIntro ReadIntro(const json& value, const std::string& where) {
    MissionIntro intro;
    if (!value.is_object()) {
        engine::Log::Warning("MISSION", where + " should be an object");
        return intro;
    }
    const Reader r(value, where);
    r.Float("seconds", intro.seconds);
    // Float may already have written the bad value, so the default is put back by hand: 0.05 is
    // logged and becomes 7. A value of 0.1 itself is refused too.
    if (!(intro.seconds > 0.1f)) {
        r.Bad("seconds", "above 0.1");
        intro.seconds = 7.0f;
    }
    r.Bool("handOverAtEnd", intro.handOverAtEnd);
    if (const json* focus = r.Find("focus")) {
        intro.focus = ReadSpot(*focus, where + ".focus");
    }
    if (const json* points = r.Find("points")) {
        if (!points->is_array()) {
            r.Bad("points", "a list");
        } else {
            for (size_t i = 0; i < points->size(); ++i) {
                const std::string at = where + ".points[" + std::to_string(i) + "]";
                MissionIntro::Point point;
                // An entry that is not an object still adds a point, at the default spot, whereas
                // a bad spawn is left out.
                point.at = ReadSpot((*points)[i], at);
                // contains() has to come first: reading a missing key with [] on const JSON is
                // undefined.
                if ((*points)[i].is_object() && (*points)[i].contains("lookAt")) {
                    point.lookAt = ReadSpot((*points)[i]["lookAt"], at + ".lookAt");
                }
                intro.points.push_back(std::move(point));
            }
        }
    }
    return intro;
}

}  // namespace

// Pads to two digits: 7 gives "missions/07.json" and 12 gives "missions/12.json".
std::string MissionFileName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "missions/%02d.json", id);
    return name;
}

MissionData ParseMission(std::string_view text, int id, const std::string& origin) {
    MissionData data;
    data.levelID = id;
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested
    // below.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("MISSION", origin + " is not a JSON object; the mission is empty");
        return data;
    }
    const Reader r(root, origin);
    // The field starts out as the expected id, so a file without "levelID" passes silently. A file
    // saying 12 when mission 7 is asked for is logged and stays 7, which keeps the data tied to
    // the caller's numbering.
    r.Int("levelID", data.levelID);
    if (data.levelID != id) {
        engine::Log::Warning("MISSION", origin + ": levelID " + std::to_string(data.levelID) +
                                            " is not the file's mission; " + std::to_string(id) +
                                            " is used");
        data.levelID = id;
    }
    r.Bool("IsCheckPointLevel", data.IsCheckPointLevel);
    r.Bool("IsCarsHitLevel", data.IsCarsHitLevel);
    r.Bool("IsEnemyHitLevel", data.IsEnemyHitLevel);
    r.Bool("IsHelicopterHitLevel", data.IsHelicopterHitLevel);
    r.Bool("IsStuntLevel", data.IsStuntLevel);
    r.Bool("IsRescueLevel", data.IsRescueLevel);
    r.Bool("UseHoverBoard", data.UseHoverBoard);
    r.Bool("UseHoverBike", data.UseHoverBike);
    r.Bool("UseHoverCar", data.UseHoverCar);
    r.Bool("IsEndAnimation", data.IsEndAnimation);
    if (const json* start = r.Find("start")) {
        data.start = ReadSpot(*start, origin + ".start");
    }
    // Left empty when absent, which lets FillMissionGroup use the start instead.
    data.carSpawnPoint = OptionalSpot(r, "carSpawnPoint");
    if (const json* intro = r.Find("intro")) {
        data.intro = ReadIntro(*intro, origin + ".intro");
    }
    data.spawns = ReadSpawns(r, "spawns");
    data.missionStart = ReadSpawns(r, "missionStart");
    data.missionReal = ReadSpawns(r, "missionReal");
    data.missionEnd = ReadSpawns(r, "missionEnd");
    return data;
}

// Empty text counts as a missing file. The mission returned then has its id and defaults, so
// callers get something to build for any id.
MissionData LoadMission(int id) {
    const std::string file = MissionFileName(id);
    const std::string_view text = DataFile(file);
    if (text.empty()) {
        engine::Log::Error("MISSION", "missing data file " + file + "; the mission is empty");
        MissionData data;
        data.levelID = id;
        return data;
    }
    return ParseMission(text, id, file);
}

}  // namespace content
