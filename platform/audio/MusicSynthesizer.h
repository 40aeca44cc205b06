#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

// The two music loops, composed from a chord progression, bass, arpeggio and drums at a
// tempo whose bars fall on whole samples. Stereo; everything that rings past the end wraps to
// the start, so the loops join seamlessly.
class MusicSynthesizer {
public:
    // "menuLoop": A minor - F - C - G at 90 beats a minute, two bars, gentle.
    static AudioClipPtr MenuLoop(uint64_t seed);
    // "gameplayLoop": D minor - Bb - F - C at 120 beats a minute, four bars, driving.
    static AudioClipPtr GameplayLoop(uint64_t seed);
};

}  // namespace engine
