/*
 * Turns loosely written JSON settings into typed values, with a fallback standing in for what is
 * missing or of the wrong type. The simple getters look their key up through Find: a missing key
 * gives the fallback silently, while a wrong type is also logged through Bad. Spot, Pose and
 * Points share SpotOf, which reads one location, and ResolveSpot then turns it into a pose in the
 * city. The settings are held by reference, so the JSON given to the constructor must outlive the
 * reader.
 */
#include "content/gameplay/ObjectiveSettings.h"

#include "platform/runtime/Log.h"

namespace content {

using nlohmann::json;

// The pointer leads into the settings themselves, so it must not be kept once they change. A key
// written as null is still found: Has says true and the typed getters treat it as a wrong type.
const json* ObjectiveSettings::Find(const char* key) const {
    if (!settings_.is_object()) {
        return nullptr;
    }
    auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : &*it;
}

void ObjectiveSettings::Bad(const char* key, const char* wanted) const {
    engine::Log::Warning(
        "MISSION", where_ + ": \"" + key + "\" should be " + wanted + "; the default is kept");
}

bool ObjectiveSettings::Has(const char* key) const {
    return Find(key) != nullptr;
}

float ObjectiveSettings::Number(const char* key, float fallback) const {
    const json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        Bad(key, "a number");
        return fallback;
    }
    return v->get<float>();
}

int ObjectiveSettings::Int(const char* key, int fallback) const {
    const json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    // Only a number written without a fraction passes: 3 is taken, 3.0 is refused and the fallback
    // returned.
    if (!v->is_number_integer()) {
        Bad(key, "a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool ObjectiveSettings::Flag(const char* key, bool fallback) const {
    const json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Bad(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string ObjectiveSettings::Text(const char* key, const std::string& fallback) const {
    const json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        Bad(key, "a text");
        return fallback;
    }
    return v->get<std::string>();
}

std::vector<int> ObjectiveSettings::Ints(const char* key) const {
    std::vector<int> out;
    const json* v = Find(key);
    if (v == nullptr) {
        return out;
    }
    if (!v->is_array()) {
        Bad(key, "a list of whole numbers");
        return out;
    }
    // A wrong entry is skipped with its own warning, so later ones move up: [1, "x", 3] gives {1,
    // 3}.
    for (const json& item : *v) {
        if (item.is_number_integer()) {
            out.push_back(item.get<int>());
        } else {
            Bad(key, "a list of whole numbers");
        }
    }
    return out;
}

std::vector<std::string> ObjectiveSettings::Texts(const char* key,
                                                  std::vector<std::string> fallback) const {
    const json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array()) {
        Bad(key, "a list of texts");
        return fallback;
    }
    // From here the fallback is out of play: an empty list, or one without a single text, gives an
    // empty result.
    std::vector<std::string> out;
    for (const json& item : *v) {
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        } else {
            Bad(key, "a list of texts");
        }
    }
    return out;
}

MissionSpot ObjectiveSettings::SpotOf(const json& value, const std::string& at) const {
    MissionSpot spot;
    if (value.is_string()) {
        spot.place = value.get<std::string>();
        return spot;
    }
    if (!value.is_object()) {
        engine::Log::Warning("MISSION", at + " should be a place or a spot; the start is used");
        return spot;
    }
    if (auto p = value.find("place"); p != value.end() && p->is_string()) {
        spot.place = p->get<std::string>();
    }
    if (auto o = value.find("offset"); o != value.end()) {
        // The offset is taken whole or not at all: [1, 2] logs a warning and leaves the spot's
        // default.
        if (o->is_array() && o->size() == 3 && (*o)[0].is_number() && (*o)[1].is_number() &&
            (*o)[2].is_number()) {
            spot.offset = {(*o)[0].get<float>(), (*o)[1].get<float>(), (*o)[2].get<float>()};
        } else {
            engine::Log::Warning("MISSION", at + ": \"offset\" should be three numbers");
        }
    }
    if (auto h = value.find("heading"); h != value.end() && h->is_number()) {
        spot.heading = h->get<float>();
    }
    return spot;
}

MissionSpot ObjectiveSettings::Spot(const char* key, const MissionSpot& fallback) const {
    const json* v = Find(key);
    // The fallback serves only a missing key; a value that is present goes to SpotOf, which has
    // its own defaults.
    return v != nullptr ? SpotOf(*v, where_ + "." + key) : fallback;
}

MissionPose ObjectiveSettings::Pose(const char* key, const MissionSpot& fallback) const {
    return ResolveSpot(city_, Spot(key, fallback));
}

std::vector<engine::Vector3> ObjectiveSettings::Points(const char* key) const {
    std::vector<engine::Vector3> out;
    const json* v = Find(key);
    if (v == nullptr) {
        return out;
    }
    if (!v->is_array()) {
        Bad(key, "a list of places or spots");
        return out;
    }
    // Every entry yields a point, even a malformed one, so point i always belongs to entry i of
    // the list.
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string at = where_ + "." + key + "[" + std::to_string(i) + "]";
        out.push_back(ResolveSpot(city_, SpotOf((*v)[i], at)).position);
    }
    return out;
}

}  // namespace content
