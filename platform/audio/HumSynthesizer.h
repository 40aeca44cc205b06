#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

// The loops that run under play: engines, rotors, the beam and the siren. Mono; every tone
// makes whole cycles over the loop and stands at the top of a cycle where the loop joins,
// and every noise is filtered round the loop, so the loops repeat without a seam.
class HumSynthesizer {
public:
    static AudioClipPtr BeamHum(uint64_t seed);     // "beamHum": a searing, wavering buzz
    static AudioClipPtr HoverHum(uint64_t seed);    // "hoverHum": a soft humming whine
    static AudioClipPtr CarEngine(uint64_t seed);   // "carEngine": a low idling rumble
    static AudioClipPtr Helicopter(uint64_t seed);  // "helicopter": the chop of the rotor
    static AudioClipPtr Siren();                    // "siren": a police siren's wail
};

}  // namespace engine
