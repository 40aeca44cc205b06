#include "app/JsonDumpWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

double ShortestDouble(float value) {
    // 0.1f is written as 0.1, not 0.10000000149011612: the shortest text that reads back
    // to the same float, read as a double.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

void JsonDumpWriter::Field(std::string_view key, float value) {
    if (std::isfinite(value)) {
        target_[std::string(key)] = ShortestDouble(value);
    } else {
        target_[std::string(key)] = nullptr;
    }
}

}  // namespace app
