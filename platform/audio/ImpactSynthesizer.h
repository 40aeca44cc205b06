#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

// The short sounds of the fights and pickups: powers, hits, shots and chimes. Mono
// one-shots that start and end in silence; each takes the seed of its own generator.
class ImpactSynthesizer {
public:
    static AudioClipPtr IceThrow(uint64_t seed);   // "iceThrow": a sparkling whoosh
    static AudioClipPtr Freeze(uint64_t seed);     // "freeze": ice crackling over
    static AudioClipPtr Shatter(uint64_t seed);    // "shatter": ice breaking apart
    static AudioClipPtr Explosion(uint64_t seed);  // "explosion": a boom with a rumbling tail
    static AudioClipPtr RopeZip(uint64_t seed);    // "ropeZip": the rope zipping out
    static AudioClipPtr Punch(uint64_t seed);      // "punch": a thump with a slap
    static AudioClipPtr Shotgun(uint64_t seed);    // "shotgun": a big blast, then the pump
    static AudioClipPtr Sniper(uint64_t seed);     // "sniper": a sharp crack and its echo
    static AudioClipPtr Rifle(uint64_t seed);      // "rifle": a short snappy shot
    static AudioClipPtr Coin();                    // "coin": a bright two-note chime
    static AudioClipPtr Checkpoint();              // "checkpoint": a rising three-note chime
};

}  // namespace engine
