#pragma once

#include <string>

namespace app {

// The directory that holds saved data (the preference store, settings, logs). The given
// directory when not empty, else $XDG_DATA_HOME/glacivar, else ~/.local/share/glacivar.
// Creates it when missing; returns "" and sets error when it cannot.
std::string ResolveDataDirectory(const std::string& requested, std::string& error);

}  // namespace app
