/*
 * Picks the directory for saved data, creates it and, when asked, tries out whether it can be
 * written. The result is either a path or an empty string with the reason in error.
 */
#include "app/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

// Whether a file can be made in dir: permissions alone do not tell (a read-only mount, a
// directory of the system); trying does. `why` is the system's reason when not.
bool CanWriteIn(const std::filesystem::path& dir, std::string& why) {
    const std::filesystem::path probe = dir / (".glacivar-write-check-" + std::to_string(getpid()));
    // O_EXCL makes open fail on a name that exists, so the probe does not overwrite or later
    // delete a file it did not make; the process id keeps two running programs apart.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

std::string ResolveDataDirectory(const std::string& requested, std::string& error,
                                 bool forWriting) {
    std::filesystem::path dir;
    if (!requested.empty()) {
        dir = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next.
        dir = std::filesystem::path(xdg) / "glacivar";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::filesystem::path(home) / ".local" / "share" / "glacivar";
    } else {
        error = "no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir";
        return "";
    }
    std::error_code ec;
    // Sets no error for a directory that already exists. It runs even when forWriting is false.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot use data directory " + dir.string() + ": " +
                (ec ? ec.message() : std::string("not a directory"));
        return "";
    }
    std::string why;
    if (forWriting && !CanWriteIn(dir, why)) {
        error = "cannot use data directory " + dir.string() + ": nothing can be saved in it (" +
                why + ")";
        return "";
    }
    return dir.string();
}

}  // namespace app
