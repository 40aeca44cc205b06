#pragma once

#include <optional>
#include <string>
#include <vector>

namespace autopilot {

// The missions of a list such as "1-30", "7" or "3,5,9-12", in ascending order, each once;
// nothing (and a message) for a list that is empty, malformed or names a mission outside
// 1..30.
std::optional<std::vector<int>> ParseMissionList(const std::string& text, std::string* error);

}  // namespace autopilot
