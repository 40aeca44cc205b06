#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens an address with the desktop's opener (xdg-open), never through a shell: the address
// is the opener's one and only argument. Only web (http, https) and mail (mailto) addresses
// are opened, and only when every character is one an address may hold, so text that came
// from a setting or a server cannot turn into a command, an option or a local file.
class UrlOpener {
public:
    enum class Mode {
        Launch,  // start the opener
        Record,  // remember the command instead (tests, headless runs)
    };

    explicit UrlOpener(Mode mode = Mode::Launch, std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the opener was started (or recorded). A refused address or a failed start
    // logs one line and returns false.
    bool Open(std::string_view address);

    // Whether an address may be opened; when not, `reason` says why.
    static bool IsAllowed(std::string_view address, std::string& reason);

    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // The most recent commands recorded (at most KeptRecords, oldest first): the program
    // followed by its arguments. A long run records without growing.
    static constexpr size_t KeptRecords = 32;
    const std::vector<std::vector<std::string>>& recorded() const { return recorded_; }
    // Every command recorded since the opener was made.
    size_t recordedCount() const { return recordedCount_; }

    // Collects openers that have finished, without waiting.
    void ReapFinished();
    // Waits for every opener started so far (tests).
    void WaitForAll();
    size_t running() const { return children_.size(); }

private:
    bool Launch(const std::string& address);

    Mode mode_;
    std::string program_;
    std::vector<std::vector<std::string>> recorded_;
    size_t recordedCount_ = 0;
    std::vector<pid_t> children_;
};

}  // namespace engine
