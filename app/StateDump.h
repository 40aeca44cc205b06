#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The state dump: one JSON object with the active scene, the clocks, every preference,
// every active object (path plus the fields its widgets add) and the public state of the
// run-long managers and scene singletons.
std::string BuildStateDump(engine::Runtime& runtime);

// Writes the dump to a file, or to stdout for "-". Returns false with error on failure.
bool WriteStateDump(engine::Runtime& runtime, const std::string& target, std::string& error);

}  // namespace app
