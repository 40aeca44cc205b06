#pragma once

#include <string>

namespace app {

// What a script acts on. Each action returns "" when done, or a message saying why not
// (no button at that path, two buttons bound to that operation, ...).
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual std::string ClickPath(const std::string& path) = 0;
    virtual std::string ClickOperation(const std::string& operation) = 0;
    virtual std::string Press(const std::string& name) = 0;
    virtual std::string Release(const std::string& name) = 0;
    virtual std::string Tap(const std::string& name) = 0;
    virtual std::string Axis(const std::string& name, float value) = 0;
    virtual std::string Dump(const std::string& target) = 0;
    virtual std::string Screenshot(const std::string& file) = 0;
    // Frames the game needs before an action of this kind has landed (a click is a press
    // and a release over the next two frames); the script lets them pass before going on.
    virtual int SettleFrames(bool /*wasClick*/) const { return 0; }
};

}  // namespace app
