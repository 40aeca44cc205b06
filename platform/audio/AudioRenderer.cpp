/*
 * Mixes the newest published voice list into a stereo buffer, keeping a cursor and a gliding gain
 * for each voice in a fixed array of slots. When a frame's serial is new, Adopt matches its voices
 * to slots by id; RenderSlot then adds each playing slot to the buffer, and the sum is clamped.
 * Between new frames the slots carry on by themselves. The serial is stored after the mixing
 * because the main thread releases clips by it.
 */
#include "platform/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioRenderer::AudioRenderer() = default;

void AudioRenderer::Render(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    std::fill(out, out + static_cast<size_t>(frames) * kOutputChannels, 0.0f);
    const VoiceFrame& frame = exchange_.TakeLatest();
    if (frame.serial != adoptedSerial_) {
        Adopt(frame, frames);
    }
    for (Slot& slot : slots_) {
        if (slot.state == SlotState::Playing) {
            RenderSlot(slot, out, frames);
        }
        // A voice the main thread dropped has faded to 0 within this call (its fade is never
        // longer than the call), so nothing refers to its clip after it.
        if (!slot.seen && slot.state != SlotState::Free &&
            (slot.state == SlotState::Finished || slot.gain == 0.0f)) {
            slot.state = SlotState::Free;
            slot.samples = nullptr;
        }
    }
    for (int i = 0; i < frames * kOutputChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    consumed_.store(adoptedSerial_, std::memory_order_release);
}

void AudioRenderer::Skip() {
    adoptedSerial_ = exchange_.TakeLatest().serial;
    consumed_.store(adoptedSerial_, std::memory_order_release);
}

void AudioRenderer::GlideTo(Slot& slot, float target, int rampFrames) {
    // A level already being glided to keeps its step, so snapshots repeating it do not stretch the
    // ramp. From gain 1 to 0 over 128 frames the step is -1/128.
    if (target != slot.target || (slot.gain != target && slot.gainStep == 0.0f)) {
        slot.target = target;
        slot.gainStep = (target - slot.gain) / static_cast<float>(rampFrames);
    }
}

void AudioRenderer::Adopt(const VoiceFrame& frame, int frames) {
    adoptedSerial_ = frame.serial;
    for (Slot& slot : slots_) {
        slot.seen = false;
    }
    for (int v = 0; v < frame.count; ++v) {
        const VoiceSnapshot& voice = frame.voices[static_cast<size_t>(v)];
        Slot* slot = nullptr;
        Slot* freeSlot = nullptr;
        // The search goes on past a free slot, since the voice may already sit in a later one.
        for (Slot& s : slots_) {
            if (s.state != SlotState::Free && s.id == voice.id) {
                slot = &s;
                break;
            }
            if (freeSlot == nullptr && s.state == SlotState::Free) {
                freeSlot = &s;
            }
        }
        if (slot == nullptr) {
            if (freeSlot == nullptr) {
                continue;  // more voices than slots: the newest wait for room
            }
            slot = freeSlot;
            slot->id = voice.id;
            // The start position is read only here; afterwards the slot's own cursor rules, so
            // later snapshots cannot make the sound jump.
            slot->cursor = std::max(0.0, voice.startFrame);
            slot->state = SlotState::Playing;
            // A clip starts at its own first sample; only later changes glide.
            slot->gain = voice.paused ? 0.0f : voice.gain;
            slot->target = slot->gain;
            slot->gainStep = 0.0f;
        }
        slot->samples = voice.samples;
        slot->frames = voice.frames;
        slot->channels = voice.channels;
        // A 22050 Hz clip at pitch 1 on a 44100 Hz output gives 0.5, so each clip frame spans two
        // output frames.
        slot->step = static_cast<double>(voice.frequency) / outputRate_ *
                     std::clamp(static_cast<double>(voice.pitch), 0.0, 3.0);
        slot->loop = voice.loop;
        slot->paused = voice.paused;
        slot->seen = true;
        GlideTo(*slot, voice.paused ? 0.0f : voice.gain, kRampFrames);
    }
    // Dropped voices fade out within this call, however short it is.
    for (Slot& slot : slots_) {
        if (!slot.seen && slot.state == SlotState::Playing) {
            GlideTo(slot, 0.0f, std::min(frames, kRampFrames));
        }
    }
}

void AudioRenderer::RenderSlot(Slot& slot, float* out, int frames) {
    if (slot.samples == nullptr || slot.frames == 0 || slot.step <= 0.0) {
        slot.gain = slot.target;
        return;
    }
    const float* samples = slot.samples;
    const uint32_t length = slot.frames;
    const bool stereo = slot.channels == 2;
    for (int i = 0; i < frames; ++i) {
        if (slot.gain != slot.target) {
            slot.gain += slot.gainStep;
            // The test follows the direction of the glide and lands on the exact target, because
            // other code compares the gain with 0.
            if (slot.gainStep > 0.0f ? slot.gain >= slot.target : slot.gain <= slot.target) {
                slot.gain = slot.target;
            }
        }
        // Leaving before the cursor moves is what holds a paused voice's place.
        if (slot.gain == 0.0f && slot.target == 0.0f && (slot.paused || !slot.seen)) {
            return;  // paused (holding its place) or faded out after being dropped
        }
        const float g = slot.gain;
        const auto index = static_cast<uint32_t>(slot.cursor);
        const auto frac = static_cast<float>(slot.cursor - index);
        uint32_t next = index + 1;
        // Past the last frame, a loop blends into its first frame and a single pass repeats its
        // last one.
        if (next >= length) {
            next = slot.loop ? 0 : index;
        }
        if (stereo) {
            const float l0 = samples[2 * index], l1 = samples[2 * next];
            const float r0 = samples[2 * index + 1], r1 = samples[2 * next + 1];
            out[2 * i] += (l0 + (l1 - l0) * frac) * g;
            out[2 * i + 1] += (r0 + (r1 - r0) * frac) * g;
        } else {
            const float s0 = samples[index], s1 = samples[next];
            const float s = (s0 + (s1 - s0) * frac) * g;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        slot.cursor += slot.step;
        if (slot.cursor >= length) {
            if (!slot.loop) {
                // The slot stays taken while frames still name this id; if it were free, Adopt
                // would start the voice again.
                slot.state = SlotState::Finished;
                return;
            }
            // Keeping the remainder avoids drift: with length 100, a cursor of 100.25 becomes
            // 0.25.
            slot.cursor = std::fmod(slot.cursor, static_cast<double>(length));
        }
    }
}

}  // namespace engine
