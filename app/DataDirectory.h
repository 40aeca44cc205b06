#pragma once

#include <string>

namespace app {

// The directory that holds saved data (the preference store, settings, logs). The given
// directory when not empty, else $XDG_DATA_HOME/glacivar, else ~/.local/share/glacivar.
// Creates it when missing; returns "" and sets error when it cannot, or when forWriting and
// no file can be written in it (a run that could save nothing must not pretend to play).
std::string ResolveDataDirectory(const std::string& requested, std::string& error,
                                 bool forWriting = true);

}  // namespace app
