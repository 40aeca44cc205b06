#pragma once

namespace engine {
class Runtime;
}

namespace game {
class SoundManager;
}

namespace content {

// The sound manager's object: the manager with its three sources as children
// ("MainBackgroundLoop" and "GamePlayLoop", silent until switched on, and "SoundEffects"),
// the clips of the sound library and the mixer's two groups.
game::SoundManager* BuildSoundManager(engine::Runtime& runtime);

}  // namespace content
