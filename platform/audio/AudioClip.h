#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound: interleaved float PCM, mono or stereo, at its own sample rate (44.1 kHz for
// everything the game makes). Immutable once made, so the audio thread can read it while
// the game holds it through shared pointers.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    // Null (and one log line) when the layout is impossible: channels other than 1 or 2, a
    // rate of 0 or less, or a sample count that is not a whole number of frames. Samples
    // that are not finite become 0 so one bad value cannot poison the whole mix.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int frequency,
                                                      std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels, int frequency,
                                                      std::span<const int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (samples per channel), as the engine counts a clip's samples.
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // Interleaved: frame i of channel c is data()[i * channels() + c].
    std::span<const float> data() const { return data_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
