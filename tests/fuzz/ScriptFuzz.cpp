// Fuzz target: a QA script, parsed and played against a target that accepts everything.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "app/ScriptDriver.h"

namespace {

class AnyTarget : public app::ScriptTarget {
public:
    std::string ClickPath(const std::string&) override { return ""; }
    std::string ClickOperation(const std::string&) override { return ""; }
    std::string Press(const std::string&) override { return ""; }
    std::string Release(const std::string&) override { return ""; }
    std::string Tap(const std::string& name) override { return name == "Fail" ? "refused" : ""; }
    std::string Axis(const std::string&, float) override { return ""; }
    std::string Dump(const std::string&) override { return ""; }
    std::string Screenshot(const std::string&) override { return ""; }
};

// A message for the terminal: short and without control characters.
void CheckPrintable(const std::string& message) {
    if (message.size() > 600) {
        __builtin_trap();
    }
    for (char c : message) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Script script;
    std::string error;
    if (!app::ParseScript(text, script, error)) {
        CheckPrintable(error);
        return 0;
    }
    AnyTarget target;
    app::ScriptDriver driver(std::move(script), "fuzz.txt", target);
    // Real time in frame steps, for at most ten minutes of waits.
    app::ScriptDriver::Status status = app::ScriptDriver::Status::Running;
    for (int frame = 0; frame < 36000 && status == app::ScriptDriver::Status::Running; ++frame) {
        status = driver.Step(frame / 60.0);
    }
    if (status == app::ScriptDriver::Status::Failed) {
        CheckPrintable(driver.failure());
    }
    return 0;
}
