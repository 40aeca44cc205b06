#pragma once

#include <string>
#include <vector>

namespace engine {
class Localization;
}

namespace content {

// The tables of content/data the scenes are built from. A table that is missing or damaged
// gives what the game can still run with (English only, no tips) and logs why.

// The 16 interface languages, in the order of the language list (index 3 is the default).
std::vector<std::string> LanguageNames();
// The same languages as their speakers write them ("Deutsch", "日本語"), for the list's
// buttons; a language without one shows its name.
std::vector<std::string> LanguageDisplayNames();
// Fills the localization service with every language table there is; the fallback language
// is English. Leaves the current language alone.
void InstallLocalization(engine::Localization& localization);
// The tips of the loading screen, as terms of the language tables ("tip_1"); the loading
// screen shows one in the current language.
std::vector<std::string> LoadingTips();

}  // namespace content
