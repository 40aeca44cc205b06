#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Small files of the data directory that the services keep (notifications, remote
// settings): read whole with a size limit, written whole through a temporary file that
// replaces the old one, so a crash never leaves half a file behind.
struct DataFile {
    enum class Read { Ok, Missing, Failed };

    static Read ReadText(const std::filesystem::path& path, size_t maxBytes, std::string& text,
                         std::string& error);
    static bool WriteText(const std::filesystem::path& path, const std::string& text,
                          std::string& error);
};

}  // namespace engine
