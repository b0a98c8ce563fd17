#pragma once
// A sound asset: its name, length and format, and optionally its PCM samples
// (a generator or loader may fill them later; the null back end never needs them).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip known only by its length; its samples can be supplied later with SetData.
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    // A clip made from interleaved samples in [-1, 1]; its length follows from them.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels = 1);

    AudioClip(std::string name, double lengthSeconds, int frequency, int channels);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel) in the clip's length.
    std::int64_t lengthSamples() const;

    bool hasData() const { return !samples_.empty(); }
    // Interleaved by channel; empty until data is set, and again after UnloadAudioData.
    const std::vector<float>& samples() const { return samples_; }
    // Replaces the samples; the length becomes that of the new data. A sample
    // count that is not a whole number of frames is cut to whole frames.
    void SetData(std::vector<float> samples);
    // Frees the samples but keeps the length, so sources still time the clip.
    void UnloadAudioData();
    // Changes whenever the samples change, so a back end can refresh its copy.
    std::uint64_t dataVersion() const { return dataVersion_; }

private:
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    std::vector<float> samples_;
    std::uint64_t dataVersion_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
