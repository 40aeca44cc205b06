/*
 * Works out where the copies of a repeated spawn go. PatternPoses resolves the spawn's spot, reads
 * the pattern's "kind" and passes on to one function per shape, which returns the poses in placing
 * order. Line and StreetLane share Segment for the spacing; the others compute their own curves or
 * look up places by name. Bad settings are logged and replaced, so a pattern that cannot be laid
 * out still gives a single pose.
 */
#include "content/gameplay/ObjectivePatterns.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityLayout.h"
#include "content/gameplay/ObjectiveSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"

namespace content {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Caps the copies one count can ask for; the text of the message in Count repeats the number and
// must change with it.
constexpr int kMaxCount = 200;

// Turned about y to look along `d` (level); `fallback` when d has no level part.
Quaternion Along(const Vector3& d, const Quaternion& fallback) {
    // The limit is on a squared length, so a level part shorter than 0.0001 counts as none. Its
    // direction would be meaningless.
    if (d.x * d.x + d.z * d.z < 1e-8f) {
        return fallback;
    }
    // With x first, a heading of 0 looks along z and a direction of (1, 0, 0) gives 90 degrees.
    return Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0.0f);
}

int Count(const ObjectiveSettings& s, const char* key, int fallback) {
    int n = s.Int(key, fallback);
    if (n < 1 || n > kMaxCount) {
        s.Bad(key, "between 1 and 200");
        // The fallback is clamped too, so the result stays between 1 and 200 whatever a caller
        // passes.
        n = std::clamp(fallback, 1, kMaxCount);
    }
    return n;
}

// Points from a to b, both ends included: `count` of them, or one every `spacing` metres.
std::vector<MissionPose> Segment(const ObjectiveSettings& s, const Vector3& a, const Vector3& b,
                                 const Quaternion& facing) {
    const float length = (b - a).magnitude();
    int n = 0;
    if (s.Has("count")) {
        n = Count(s, "count", 2);
    } else {
        float spacing = s.Number("spacing", 4.0f);
        // Written as a negation so that a value that is not a number is refused as well.
        if (!(spacing > 0.1f)) {
            s.Bad("spacing", "above 0.1");
            spacing = 4.0f;
        }
        // Whole gaps plus one for the first point: 10 metres at a spacing of 4 give 3 points. They
        // are then spread evenly to reach both ends, so the real gap is 5 metres.
        n = std::clamp(static_cast<int>(std::floor(length / spacing)) + 1, 1, kMaxCount);
    }
    const Quaternion along = Along(b - a, facing);
    std::vector<MissionPose> out;
    for (int k = 0; k < n; ++k) {
        // A single point sits at a, which also avoids dividing by zero.
        const float t = n == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(n - 1);
        out.push_back({a + (b - a) * t, along});
    }
    return out;
}

std::vector<MissionPose> Line(const ObjectiveSettings& s, const MissionPose& at,
                              const MissionSpot& spot) {
    // Both ends are raised alike, so the height moves the line without changing its slope.
    const Vector3 lift(0.0f, s.Number("height", 0.0f), 0.0f);
    const MissionPose to = s.Pose("to", spot);
    return Segment(s, at.position + lift, to.position + lift, at.rotation);
}

// Down the street between two places, in one lane of the traffic that goes from -> to.
std::vector<MissionPose> StreetLane(const ObjectiveSettings& s, const MissionSpot& spot) {
    const Vector3 a = s.Pose("from", spot).position;
    const Vector3 b = s.Pose("to", spot).position;
    Vector3 d(b.x - a.x, 0.0f, b.z - a.z);
    const float length = d.magnitude();
    // Ends this close give no direction to follow, and the division below would blow up. One pose
    // at "from" is returned.
    if (length < 1e-3f) {
        s.Bad("to", "a place away from \"from\"");
        return {{a, Quaternion::identity()}};
    }
    d = d / length;
    // The direction turned a quarter to the right: (0, 0, 1) becomes (1, 0, 0). Swapping "from"
    // and "to" therefore moves the lane to the other side of the street.
    const Vector3 right(d.z, 0.0f, -d.x);
    const CityLayout* city = s.city();
    const int lane = s.Int("lane", 0);
    // Without a city the lane number has no effect and a fixed offset is used.
    const float side = city != nullptr ? city->streets.LaneOffset(lane) : 1.75f;
    // Capped at half the length so the trimmed ends can meet but not cross: a margin of 15 on a 20
    // metre street becomes 10.
    const float margin = std::clamp(s.Number("margin", 8.0f), 0.0f, length * 0.5f);
    const Vector3 lift(0.0f, s.Number("height", 0.0f), 0.0f);
    const Vector3 from = a + d * margin + right * side + lift;
    const Vector3 to = b - d * margin + right * side + lift;
    // The street's direction goes along as the fallback facing, needed when the margins leave both
    // ends at the same point.
    return Segment(s, from, to, Along(d, Quaternion::identity()));
}

// Up the ramp's surface and on over the jump, on a curve that leaves the top edge at the
// ramp's slope, peaks `rise` above it and comes down to the ground `reach` further on.
std::vector<MissionPose> RampJump(const ObjectiveSettings& s, const CityLayout* city,
                                  const MissionSpot& spot) {
    const Place* place = city != nullptr ? city->FindPlace(spot.place) : nullptr;
    // Squares and parks have a size too: only a ramp's place says how long and high it is.
    if (place == nullptr || spot.place.rfind("ramp.", 0) != 0 || place->size.z <= 0.0f) {
        engine::Log::Warning(
            "MISSION",
            s.where() + ": a ramp pattern needs a ramp's place, not \"" + spot.place + "\"");
        return {ResolveSpot(city, spot)};
    }
    // The ramp is taken to start at its place, shifted by the spot's offset; its size gives the
    // length in z and the height in y.
    const Vector3 foot = place->Offset(spot.offset);
    const Vector3 ahead = place->forward();
    const Vector3 top = foot + ahead * place->size.z + Vector3(0.0f, place->size.y, 0.0f);
    const Quaternion facing = place->rotation();
    const int onRamp = Count(s, "onRamp", 3);
    const int inAir = Count(s, "inAir", 6);
    const float reach = std::max(1.0f, s.Number("reach", 16.0f));
    const float rise = std::max(0.0f, s.Number("rise", 2.5f));
    std::vector<MissionPose> out;
    // On the surface, from a little way up to the edge.
    for (int k = 1; k <= onRamp; ++k) {
        // Dividing by one more than the count keeps the last piece off the edge, where the first
        // airborne one goes. Three pieces sit at 0.25, 0.5 and 0.75 of the slope.
        const float t = static_cast<float>(k) / static_cast<float>(onRamp + 1);
        out.push_back({foot + (top - foot) * t, facing});
    }
    // Through the air: a quadratic curve from the edge to the landing, its middle control
    // point high enough for the peak.
    const Vector3 land = top + ahead * reach - Vector3(0.0f, top.y - foot.y, 0.0f);
    Vector3 control = (top + land) * 0.5f;
    // Chosen so that the curve is exactly `rise` above the edge halfway along. With the edge at 3,
    // the landing at 0 and a rise of 2.5 the control is at 9.5, and the middle is 0.25 * 3 + 0.5 *
    // 9.5 = 5.5.
    control.y = top.y + 2.0f * rise + 0.5f * (top.y - land.y);
    for (int k = 0; k < inAir; ++k) {
        // Runs from 0 to just short of 1, so the edge gets a piece and the landing point does not:
        // six pieces end at 5/6.
        const float u = static_cast<float>(k) / static_cast<float>(inAir);
        const Vector3 p = top * ((1 - u) * (1 - u)) + control * (2 * u * (1 - u)) + land * (u * u);
        out.push_back({p, facing});
    }
    return out;
}

// The arch begins at the spot and runs ahead of it, not centred on it. All pieces keep the spot's
// rotation.
std::vector<MissionPose> Arch(const ObjectiveSettings& s, const MissionPose& at) {
    const float length = std::max(0.5f, s.Number("length", 12.0f));
    const float height = s.Number("height", 3.0f);
    const int n = Count(s, "count", 7);
    const Vector3 ahead = at.rotation * Vector3::forward();
    std::vector<MissionPose> out;
    for (int k = 0; k < n; ++k) {
        // A single piece goes to the crown, not to the foot as in Segment.
        const float u = n == 1 ? 0.5f : static_cast<float>(k) / static_cast<float>(n - 1);
        // The factor 4 makes the parabola reach the full height in the middle: for a height of 3
        // it gives 0 at the ends, 2.25 at a quarter and 3 at half.
        const Vector3 p = at.position + ahead * (length * u) +
                          Vector3(0.0f, 4.0f * height * u * (1.0f - u), 0.0f);
        out.push_back({p, at.rotation});
    }
    return out;
}

std::vector<MissionPose> Arc(const ObjectiveSettings& s, const MissionPose& at) {
    const float radius = std::max(0.0f, s.Number("radius", 6.0f));
    const float from = s.Number("from", -90.0f);
    const float to = s.Number("to", 90.0f);
    const int n = Count(s, "count", 7);
    const Vector3 lift(0.0f, s.Number("height", 0.0f), 0.0f);
    std::vector<MissionPose> out;
    for (int k = 0; k < n; ++k) {
        // A lone piece takes the middle of the sweep. Both ends are included, so a sweep from 0 to
        // 360 puts the first and last pieces on the same point.
        const float t = n == 1 ? 0.5f : static_cast<float>(k) / static_cast<float>(n - 1);
        const float angle = (from + (to - from) * t) * engine::Mathf::Deg2Rad;
        // Angles count from straight ahead, positive to the right. The defaults with radius 6 run
        // from 6 metres left, through 6 ahead, to 6 right.
        const Vector3 local(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
        // Facing along the arc, the way it is swept.
        const Vector3 tangent(std::cos(angle), 0.0f, -std::sin(angle));
        // The tangent points towards growing angles, so it is reversed when the sweep runs down
        // from `from` to `to`.
        const Vector3 sweep = to >= from ? tangent : tangent * -1.0f;
        out.push_back(
            {at.position + at.rotation * local + lift, Along(at.rotation * sweep, at.rotation)});
    }
    return out;
}

std::vector<MissionPose> Floors(const ObjectiveSettings& s, const CityLayout* city,
                                const MissionSpot& spot) {
    const std::string building = s.Text("building", "fire.1");
    std::vector<int> floors = s.Ints("floors");
    if (floors.empty()) {
        floors.push_back(1);
    }
    std::vector<MissionPose> out;
    // One pose per listed floor, in the order written, and a floor listed twice gives two poses in
    // the same place.
    for (const int floor : floors) {
        MissionSpot at = spot;
        // Only the place is swapped, for instance to "fire.1.floor.3"; the spot's offset and
        // heading apply on each floor.
        at.place = building + ".floor." + std::to_string(floor);
        out.push_back(ResolveSpot(city, at));
    }
    return out;
}

}  // namespace

std::vector<MissionPose> PatternPoses(const CityLayout* city, const MissionSpot& spot,
                                      const nlohmann::json& pattern, const std::string& where) {
    // Resolved up front because it is the answer without a pattern and for an unknown kind, and
    // the base of the line, arch and arc.
    const MissionPose at = ResolveSpot(city, spot);
    if (pattern.is_null()) {
        return {at};
    }
    const ObjectiveSettings s(pattern, where + ".pattern", city);
    const std::string kind = s.Text("kind", "");
    if (kind == "line") {
        return Line(s, at, spot);
    }
    if (kind == "lane") {
        return StreetLane(s, spot);
    }
    if (kind == "ramp") {
        return RampJump(s, city, spot);
    }
    if (kind == "arch") {
        return Arch(s, at);
    }
    if (kind == "arc") {
        return Arc(s, at);
    }
    if (kind == "floors") {
        return Floors(s, city, spot);
    }
    engine::Log::Warning("MISSION", where + ": unknown pattern \"" + kind + "\"; one is placed");
    return {at};
}

}  // namespace content
