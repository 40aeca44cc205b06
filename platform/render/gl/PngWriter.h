#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pictures (top row first) as PNG files.
class PngWriter {
public:
    // False (with a log line) when the file cannot be written or the size is wrong.
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba);
};

}  // namespace engine
