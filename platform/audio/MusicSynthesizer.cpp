/*
 * Composes two stereo music loops from code, each a cycle of four chords. A loop sizes its buffer
 * to a whole number of beats, then walks the chords, laying pad, bass, arpeggio and drums at times
 * counted from the chord's start. The helpers add their sound to the buffer they are given, and
 * Finish levels the sum and turns it into a clip. One seeded generator feeds both the noise drums
 * and the arpeggio loudness, so adding or reordering those calls can change what later ones draw.
 */
#include "platform/audio/MusicSynthesizer.h"

#include <array>
#include <cmath>

#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthRandom.h"

namespace engine {
namespace {

// Since the finished mix is normalised to this peak, the amplitudes below set the balance between
// parts rather than the final loudness.
constexpr float kMusicPeak = 0.7f;

// Equal temperament from note 69 at 440 Hz: 12 notes down halves it, so 57 gives 220 Hz. Fractions
// are allowed, which Pad uses to detune.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Both fields hold MIDI note numbers. The tones run from low to high, and the arpeggios rely on
// that order to rise and fall.
struct Chord {
    int root;                  // bass note
    std::array<int, 3> tones;  // the voicing of the pad
};

// The pitch drops from 130 Hz towards 45 Hz, which makes the thump. The 1.5 ms ramp starts the
// level at zero, so the hit has no step at its start.
void Kick(SynthBuffer& b, double at, float amplitude) {
    b.AddTone(
        at, 0.4, SynthWave::Sine, 0.0f, [](double t) { return 45.0 + 85.0 * std::exp(-t / 0.03); },
        [=](double t) {
            const double attack = std::min(1.0, t / 0.0015);
            return static_cast<float>(amplitude * attack * std::exp(-t / 0.14));
        });
}

void Snare(SynthBuffer& b, double at, float amplitude, SynthRandom& random) {
    b.AddNoise(
        at, 0.3, SynthFilter::BandPass, 0.7, 0.1f, [](double) { return 1900.0; },
        [=](double t) {
            const double attack = std::min(1.0, t / 0.001);
            return static_cast<float>(amplitude * attack * std::exp(-t / 0.06));
        },
        random);
    // The drum's body under the noise: with a hold of only 1 ms, the 90 ms release shapes nearly
    // all of it.
    b.AddNote({.start = at,
               .duration = 0.001,
               .frequency = 190.0,
               .endFrequency = 170.0,
               .amplitude = 0.5f * amplitude,
               .attack = 0.001,
               .release = 0.09,
               .wave = SynthWave::Sine});
}

// The noise lasts eight decay times, by which point the level is down to about 0.03% and the cut
// is inaudible. A decay of 0.03 gives 0.24 s.
void Hat(SynthBuffer& b, double at, float amplitude, double decay, SynthRandom& random) {
    b.AddNoise(
        at, decay * 8.0, SynthFilter::HighPass, 0.6, 0.35f, [](double) { return 7000.0; },
        [=](double t) {
            const double attack = std::min(1.0, t / 0.0008);
            return static_cast<float>(amplitude * attack * std::exp(-t / decay));
        },
        random);
}

// Two slightly detuned voices per chord tone, spread left and right.
void Pad(SynthBuffer& b, const Chord& chord, double start, double length, float amplitude,
         SynthWave wave, double attack, double release) {
    for (int tone : chord.tones) {
        // Side takes the values -1 and 1, shifting the note by 0.05 semitone each way. Note 57
        // becomes about 219.4 and 220.6 Hz, a slow beat of some 1.3 Hz.
        for (int side = -1; side <= 1; side += 2) {
            b.AddNote({.start = start,
                       .duration = length,
                       .frequency = Midi(tone + 0.05 * side),
                       .amplitude = amplitude,
                       .attack = attack,
                       .release = release,
                       .wave = wave,
                       .pan = 0.4f * static_cast<float>(side)});
        }
    }
}

AudioClipPtr Finish(SynthBuffer&& b, const char* name) {
    b.Normalize(kMusicPeak);
    return std::move(b).ToClip(name);
}

}  // namespace

AudioClipPtr MusicSynthesizer::MenuLoop(uint64_t seed) {
    SynthRandom random(seed);
    constexpr double beat = 60.0 / 90.0;
    constexpr int beatsPerChord = 2;
    const std::array<Chord, 4> chords = {{
        {45, {57, 60, 64}},  // Am
        {41, {57, 60, 65}},  // F
        {48, {55, 60, 64}},  // C
        {43, {55, 59, 62}},  // G
    }};
    // The length is cast to int because it counts frames, while a double here would mean seconds.
    // Eight beats of 2/3 s make about 5.33 s.
    SynthBuffer b(
        static_cast<int>(std::lround(beat * beatsPerChord * chords.size() * SynthBuffer::kRate)), 2,
        true);
    for (size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        const double at = static_cast<double>(c) * beatsPerChord * beat;
        // The hold stops 0.1 s before the next chord but the release takes 0.6 s, so neighbouring
        // chords blend.
        Pad(b, chord, at, beatsPerChord * beat - 0.1, 0.07f, SynthWave::Soft, 0.25, 0.6);
        // Bass on the beat and on the "and" of the second half: a gentle dotted lilt.
        for (double offset : {0.0, 1.5 * beat}) {
            b.AddNote({.start = at + offset,
                       .duration = 0.4,
                       .frequency = Midi(chord.root),
                       .amplitude = 0.3f,
                       .attack = 0.006,
                       .decay = 0.5,
                       .release = 0.12,
                       .wave = SynthWave::Soft});
        }
        // A bell arpeggio an octave up, alternating sides.
        const int pattern[] = {0, 1, 2, 1};
        // Four half-beat steps fill the two-beat chord. Am plays 69, 72, 76, 72.
        for (int e = 0; e < 4; ++e) {
            b.AddNote({.start = at + e * beat / 2.0,
                       .duration = 0.02,
                       .frequency = Midi(chord.tones[static_cast<size_t>(pattern[e])] + 12),
                       .amplitude = static_cast<float>(0.11 + 0.02 * random.Unit()),
                       .attack = 0.003,
                       .decay = 0.2,
                       .release = 0.35,
                       .pan = e % 2 == 0 ? -0.45f : 0.45f});
        }
        Kick(b, at, 0.45f);
        // Counts whole beats, putting a hat midway through each, at 0.33 s and 1 s into the chord.
        for (int half = 0; half < beatsPerChord; ++half) {
            Hat(b, at + (half + 0.5) * beat, 0.05f, 0.03, random);
        }
    }
    return Finish(std::move(b), "menuLoop");
}

AudioClipPtr MusicSynthesizer::GameplayLoop(uint64_t seed) {
    SynthRandom random(seed);
    constexpr double beat = 60.0 / 120.0;
    constexpr int beatsPerChord = 4;
    const std::array<Chord, 4> chords = {{
        {38, {50, 53, 57}},  // Dm
        {34, {50, 53, 58}},  // Bb
        {41, {48, 53, 57}},  // F
        {36, {48, 52, 55}},  // C
    }};
    // Sixteen beats of 0.5 s make an 8 s loop, again given in frames.
    SynthBuffer b(
        static_cast<int>(std::lround(beat * beatsPerChord * chords.size() * SynthBuffer::kRate)), 2,
        true);
    const double eighth = beat / 2.0;
    for (size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        const double at = static_cast<double>(c) * beatsPerChord * beat;
        Pad(b, chord, at, beatsPerChord * beat - 0.05, 0.045f, SynthWave::Saw, 0.05, 0.25);
        // Pulsing eighth-note bass with an octave kick-up at the end of the bar.
        for (int e = 0; e < 8; ++e) {
            // The jump comes on the seventh eighth, 1.5 s into the bar: Dm goes from 38 up to 50,
            // then back to 38 for the last.
            const int note = chord.root + (e == 6 ? 12 : 0);
            b.AddNote({.start = at + e * eighth,
                       .duration = 0.16,
                       .frequency = Midi(note),
                       .amplitude = e % 2 == 0 ? 0.24f : 0.18f,
                       .attack = 0.004,
                       .decay = 0.15,
                       .release = 0.06,
                       .wave = SynthWave::Square});
        }
        // Lead arpeggio up and down the chord, an octave above the pad.
        const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int e = 0; e < 8; ++e) {
            const int step = pattern[e];
            // Step 3 is no index, as a chord has only three tones; it stands for the lowest tone
            // two octaves up. Dm climbs 62, 65, 69, 74 and comes back down.
            const int note =
                step == 3 ? chord.tones[0] + 24 : chord.tones[static_cast<size_t>(step)] + 12;
            b.AddNote({.start = at + e * eighth,
                       .duration = 0.05,
                       .frequency = Midi(note),
                       .amplitude = static_cast<float>(0.08 + 0.015 * random.Unit()),
                       .attack = 0.003,
                       .decay = 0.12,
                       .release = 0.15,
                       .wave = SynthWave::Triangle,
                       .pan = e % 2 == 0 ? -0.3f : 0.3f});
        }
        for (int q = 0; q < beatsPerChord; ++q) {
            const double t = at + q * beat;
            Kick(b, t, 0.55f);
            // Counting from zero, the odd values are the second and fourth beats, the usual
            // backbeat.
            if (q % 2 == 1) {
                Snare(b, t, 0.3f, random);
            }
            Hat(b, t, 0.035f, 0.025, random);
            // The off-beat hat is louder and rings twice as long as the one on the beat, which
            // drives the rhythm forward.
            Hat(b, t + eighth, 0.06f, 0.05, random);
        }
    }
    return Finish(std::move(b), "gameplayLoop");
}

}  // namespace engine
