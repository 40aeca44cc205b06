/*
 * Builds immutable clips from float or 16-bit samples. Both factories check the layout first and
 * return null on a refusal; only then do they clean or convert the samples and move them into the
 * new clip.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

bool ValidLayout(const std::string& name, int channels, int frequency, size_t count) {
    // The channel test comes first and cuts the rest short, so the remainder is not taken with a
    // zero divisor. An empty sample list passes, as 0 is a whole number of frames.
    if ((channels != 1 && channels != 2) || frequency <= 0 ||
        count % static_cast<size_t>(channels) != 0) {
        Log::Error("AUDIO", "clip '" + name + "' refused: " + std::to_string(channels) +
                                " channels, " + std::to_string(frequency) + " Hz, " +
                                std::to_string(count) + " samples");
        return false;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(samples)) {}

AudioClipPtr AudioClip::FromFloat(std::string name, int channels, int frequency,
                                  std::vector<float> samples) {
    if (!ValidLayout(name, channels, frequency, samples.size())) {
        return nullptr;
    }
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        }
    }
    // The constructor is private so every clip passes the checks above.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

AudioClipPtr AudioClip::FromInt16(std::string name, int channels, int frequency,
                                  std::span<const int16_t> samples) {
    if (!ValidLayout(name, channels, frequency, samples.size())) {
        return nullptr;
    }
    std::vector<float> converted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. Integers are
        // always finite, so this path needs no check for that.
        converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(converted)));
}

}  // namespace engine
