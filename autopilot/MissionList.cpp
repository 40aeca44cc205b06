/*
 * Turns a typed list of missions into sorted, unique numbers, or into an error message. The text
 * is cut at the commas, and each part is read as one number or as two joined by a dash. The first
 * bad part ends the parse, so a partial list is never returned.
 */
#include "autopilot/MissionList.h"

#include <algorithm>
#include <cctype>

namespace autopilot {
namespace {

constexpr int kFirst = 1;
constexpr int kLast = 30;

// A mission number of one or two digits, 1..30.
bool ParseNumber(const std::string& text, int& out) {
    // The length limit also keeps std::stoi within range. "7" and "07" both give 7, while "",
    // "007" and "+7" are refused here and "0" and "31" by the range test below.
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    out = std::stoi(text);
    return out >= kFirst && out <= kLast;
}

// A short, printable excerpt of what the user typed, for a message.
std::string Excerpt(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 24)) {
        // The cast matters because std::isprint is undefined for negative char values.
        out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    return text.size() > 24 ? out + "..." : out;
}

}  // namespace

std::optional<std::vector<int>> ParseMissionList(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<int>> {
        // Callers that do not want the message may pass null.
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    if (text.empty()) {
        return fail("the mission list is empty");
    }
    std::vector<int> missions;
    size_t start = 0;
    // Equality is let in on purpose: after the comma of "3," start equals the size, and the empty
    // last part is refused instead of being ignored.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t dash = part.find('-');
        int from = 0;
        int to = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(part, from)) {
                return fail("'" + Excerpt(part) + "' is not a mission from 1 to 30");
            }
            // "9-12" gives 9 and 12. "12-9" fails on the order, "-5" on its empty first half, and
            // "1-2-3" because "2-3" is not a number.
            to = from;
        } else if (!ParseNumber(part.substr(0, dash), from) ||
                   !ParseNumber(part.substr(dash + 1), to) || to < from) {
            return fail("'" + Excerpt(part) + "' is not a range of missions such as 9-12");
        }
        for (int m = from; m <= to; ++m) {
            missions.push_back(m);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    std::sort(missions.begin(), missions.end());
    // std::unique only drops neighbours, hence the sort first: "9-12,10" ends as 9, 10, 11, 12.
    missions.erase(std::unique(missions.begin(), missions.end()), missions.end());
    return missions;
}

}  // namespace autopilot
