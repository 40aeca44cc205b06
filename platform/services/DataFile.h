#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Small files the game reads and keeps (settings, notifications, remote settings, scripts):
// read whole with a size limit, which holds for pipes and devices too (nothing more than the
// limit is ever read), written whole through a temporary file that replaces the old one, so
// a crash never leaves half a file behind. A directory is not a file to read.
struct DataFile {
    enum class Read { Ok, Missing, Failed };

    static Read ReadText(const std::filesystem::path& path, size_t maxBytes, std::string& text,
                         std::string& error);
    static bool WriteText(const std::filesystem::path& path, const std::string& text,
                          std::string& error);
};

}  // namespace engine
