/*
 * Checks that an RGBA picture has the size it claims, then writes it as a PNG through
 * stb_image_write, logging either failure.
 */
#include "platform/render/gl/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FALSE_POSITIVE_GUARD
#include <stb_image_write.h>

#include "platform/runtime/Log.h"

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba) {
    // Widened before multiplying so big sizes don't overflow int: 1920 by 1080 needs 8294400
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("RENDER", "screenshot " + path + ": no picture to write");
        return false;
    }
    // Rows are packed, so the stride is width * 4.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("RENDER", "screenshot " + path + ": could not write the file");
        return false;
    }
    return true;
}

}  // namespace engine
