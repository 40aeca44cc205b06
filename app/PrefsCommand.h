#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `glacivar prefs ...`: reads and edits the saved preference store of a data directory.
// Returns the process exit code (0 done, 1 key not found or the change not saved, 2 bad
// arguments: the wrong shape, an empty key, a value outside its type, NaN or infinity).
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace app
