#include "app/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

std::string ResolveDataDirectory(const std::string& requested, std::string& error) {
    std::filesystem::path dir;
    if (!requested.empty()) {
        dir = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        dir = std::filesystem::path(xdg) / "glacivar";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::filesystem::path(home) / ".local" / "share" / "glacivar";
    } else {
        error = "no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir";
        return "";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot use data directory " + dir.string() + ": " +
                (ec ? ec.message() : std::string("not a directory"));
        return "";
    }
    return dir.string();
}

}  // namespace app
