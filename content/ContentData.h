#pragma once

#include <string_view>

namespace content {

// A file of content/data, built into the executable: its bytes by relative path
// ("localization/English.json"), or an empty view when there is no such file.
std::string_view DataFile(std::string_view name);

}  // namespace content
