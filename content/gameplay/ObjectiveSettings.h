#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionData.h"

namespace content {

struct CityLayout;

// Reads the settings of an objective piece (a maker, a pattern or a component) with a
// default for whatever is missing; an entry of the wrong kind keeps its default and writes
// one MISSION line naming `where` and the entry.
class ObjectiveSettings {
public:
    ObjectiveSettings(const nlohmann::json& settings, std::string where, const CityLayout* city)
        : settings_(settings), where_(std::move(where)), city_(city) {}

    bool Has(const char* key) const;
    float Number(const char* key, float fallback) const;
    int Int(const char* key, int fallback) const;
    bool Flag(const char* key, bool fallback) const;
    std::string Text(const char* key, const std::string& fallback) const;
    std::vector<int> Ints(const char* key) const;
    std::vector<std::string> Texts(const char* key, std::vector<std::string> fallback) const;
    // A spot written as a place's name ("bank.roof") or as {"place", "offset", "heading"}.
    MissionSpot Spot(const char* key, const MissionSpot& fallback) const;
    // Where a spot (or a list of spots) lies in the city.
    MissionPose Pose(const char* key, const MissionSpot& fallback) const;
    std::vector<engine::Vector3> Points(const char* key) const;

    const CityLayout* city() const { return city_; }
    const std::string& where() const { return where_; }
    void Bad(const char* key, const char* wanted) const;

private:
    const nlohmann::json* Find(const char* key) const;
    MissionSpot SpotOf(const nlohmann::json& value, const std::string& at) const;

    const nlohmann::json& settings_;
    std::string where_;
    const CityLayout* city_;
};

}  // namespace content
