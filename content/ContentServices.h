#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Adds what the scenes rely on and the app has not added: the localization service with
// every table of content/data, the addresses of "settings.json" in the data directory (the
// directory of the preference store) over their built-in defaults, the synthesised sounds and
// a silent audio system. The music and game-sound groups of the mixer, with their exposed
// levels "musicVolume" and "gameSound", are set up on whichever audio system there is.
void EnsureServices(engine::Runtime& runtime);

}  // namespace content
