/*
 * Checks an address against a short list of schemes and a strict character set, then starts the
 * opener program on it or, in Record mode, only remembers the command. Open is the way in: it
 * collects finished children, calls IsAllowed, and then records or calls Launch. Launch adds the
 * process id of each started opener to children_, from which ReapFinished and WaitForAll remove it
 * once the process has been waited for.
 */
#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

constexpr size_t kMaxAddressLength = 2048;
// Web pages and mail only: other schemes hand the address to whatever program the desktop
// registered for them (local files, script handlers, store apps a desktop does not have).
constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "mailto"};

// The characters an address may hold as written (RFC 3986); anything else must be
// percent-encoded, so a raw space, quote, backtick or control character means it is not one.
bool AddressCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
        return true;
    }
    // strchr also matches the terminating null of its list, so a null character has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool HexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The address as it may appear in the log: printable, and not too long.
std::string Printable(std::string_view address) {
    // A refused address can hold any bytes, so control characters such as line breaks become '?'
    // and the log entry stays on one line.
    std::string out(address.substr(0, 200));
    for (char& c : out) {
        if (std::isprint(static_cast<unsigned char>(c)) == 0) {
            c = '?';
        }
    }
    return out;
}

}  // namespace

UrlOpener::UrlOpener(Mode mode, std::string program) : mode_(mode), program_(std::move(program)) {}

// Collects only openers that have already ended; one still running is left alone, so shutdown does
// not wait for it.
UrlOpener::~UrlOpener() {
    ReapFinished();
}

bool UrlOpener::IsAllowed(std::string_view address, std::string& reason) {
    if (address.empty()) {
        reason = "empty";
        return false;
    }
    if (address.size() > kMaxAddressLength) {
        reason = "too long";
        return false;
    }
    for (size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (!AddressCharacter(c)) {
            reason = "character " + std::to_string(static_cast<unsigned char>(c)) +
                     " is not allowed in an address";
            return false;
        }
        // An escape needs two hex digits after the sign. In "a%4" the sign is at index 1 and the
        // size is 3, so 1 + 2 reaches the end and the address is refused before any read past it.
        if (c == '%' &&
            (i + 2 >= address.size() || !HexDigit(address[i + 1]) || !HexDigit(address[i + 2]))) {
            reason = "bad percent escape";
            return false;
        }
    }
    const size_t colon = address.find(':');
    // Requiring a letter first also keeps out a leading '-', which the opener could take for an
    // option.
    if (colon == std::string_view::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(address[0])) == 0) {
        reason = "no scheme";
        return false;
    }
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end()) {
        reason = "scheme '" + scheme + "' is not opened";
        return false;
    }
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') {
            reason = "no host";
            return false;
        }
    } else if (rest.empty()) {
        reason = "nothing after the scheme";
        return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view address) {
    // Reaping at each call keeps finished openers from piling up as zombies during a long run.
    ReapFinished();
    std::string reason;
    if (!IsAllowed(address, reason)) {
        Log::Warning("DEVICE", "address refused (" + reason + "): " + Printable(address));
        return false;
    }
    const std::string url(address);
    if (mode_ == Mode::Record) {
        if (recorded_.size() == KeptRecords) {
            recorded_.erase(recorded_.begin());
        }
        recorded_.push_back({program_, url});
        ++recordedCount_;
        Log::Info("DEVICE", "would open " + url);
        return true;
    }
    return Launch(url);
}

bool UrlOpener::Launch(const std::string& address) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from the null device, so the opener cannot take input meant for the
    // game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The browser has no business with the game's files (the preference store, the log).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    // The order matters: the empty set is stored as the child's signal mask before SIGPIPE is
    // added for the set of signals reset to default. A blocked or ignored signal would otherwise
    // be inherited by the started program.
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv takes pointers to writable characters, so local copies supply them and outlive the
    // call.
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself rather than setting errno, hence strerror(rc) below. Success
    // means only that the process started; its exit status is not looked at later.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("DEVICE", "cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    Log::Info("DEVICE", "opening " + address);
    return true;
}

void UrlOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it in the list. An error means
        // there is nothing left to wait for, so that entry goes too.
        return r == pid || r < 0;
    });
}

void UrlOpener::WaitForAll() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated; any other error ends the loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace engine
