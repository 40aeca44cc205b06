#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"

namespace engine {

// Makes the game's sounds at start-up, so no sound files ship. Each clip comes from its own
// generator seeded from the synthesiser's seed, so a clip is the same whatever else is made
// and in whatever order. One-shots start and end at silence; loops join without a seam.
class ClipSynthesizer {
public:
    static constexpr uint64_t kDefaultSeed = 0x61C1A7A2u;

    explicit ClipSynthesizer(uint64_t seed = kDefaultSeed) : seed_(seed) {}

    AudioClipPtr Click() const;           // "click": a short interface tick
    AudioClipPtr Success() const;         // "success": a rising major arpeggio
    AudioClipPtr Failure() const;         // "failure": a falling minor one
    AudioClipPtr Scream() const;          // "scream"
    AudioClipPtr Rope() const;            // "rope": a whoosh
    AudioClipPtr Transformation() const;  // "transformation": a shimmering upward sweep
    AudioClipPtr EyeFire() const;         // "eyeFire": a looping crackling roar
    AudioClipPtr MenuLoop() const;        // "menuLoop": calm music, looping
    AudioClipPtr GameplayLoop() const;    // "gameplayLoop": driving music, looping

    // The sounds of play (ImpactSynthesizer, HumSynthesizer): powers, hits, shots, chimes
    // and the loops of engines, rotors, the beam and the siren.
    AudioClipPtr IceThrow() const;    // "iceThrow"
    AudioClipPtr Freeze() const;      // "freeze"
    AudioClipPtr Shatter() const;     // "shatter"
    AudioClipPtr Explosion() const;   // "explosion"
    AudioClipPtr RopeZip() const;     // "ropeZip"
    AudioClipPtr Punch() const;       // "punch"
    AudioClipPtr Shotgun() const;     // "shotgun"
    AudioClipPtr Sniper() const;      // "sniper"
    AudioClipPtr Rifle() const;       // "rifle"
    AudioClipPtr Coin() const;        // "coin"
    AudioClipPtr Checkpoint() const;  // "checkpoint"
    AudioClipPtr BeamHum() const;     // "beamHum", looping
    AudioClipPtr HoverHum() const;    // "hoverHum", looping
    AudioClipPtr CarEngine() const;   // "carEngine", looping
    AudioClipPtr Helicopter() const;  // "helicopter", looping
    AudioClipPtr Siren() const;       // "siren", looping

    // All of the above under their names.
    ClipLibrary SynthesizeAll() const;

    // The seed a clip's generator starts from.
    uint64_t SeedFor(const char* clipName) const;

private:
    uint64_t seed_;
};

}  // namespace engine
