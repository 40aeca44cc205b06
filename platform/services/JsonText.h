#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reads JSON that came from outside (files of the data directory, web answers). A number too large
// for a double ("1e999") would make the whole text unreadable; here it reads as null instead, so
// only its own entry is of the wrong type (and keeps its default, with its own log line) while the
// rest of the file still counts. Anything else that is not JSON gives a discarded value, as
// nlohmann's parse does; so does a text holding a NUL byte, which nlohmann alone would read only up
// to it.
struct JsonText {
    static nlohmann::json Parse(std::string_view text);
    // The text with every out-of-range number replaced by null; other text unchanged.
    static std::string WithoutHugeNumbers(std::string_view text);
};

}  // namespace engine
