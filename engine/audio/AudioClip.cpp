/*
 * Keeps a clip's length, format and samples consistent: the constructor forces usable values,
 * SetData derives the length from the samples, and unloading drops the samples but not the length.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A NaN, infinite or negative length becomes 0. Frequency and channels are at least 1 because
// SetData divides by both.
AudioClip::AudioClip(std::string name, double lengthSeconds, int frequency, int channels)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0, lengthSeconds) : 0.0),
      frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency, int channels) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, frequency, channels);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels) {
    auto clip = std::make_shared<AudioClip>(std::move(name), 0.0, frequency, channels);
    clip->SetData(std::move(samples));
    return clip;
}

std::int64_t AudioClip::lengthSamples() const { return std::llround(length_ * frequency_); }

void AudioClip::SetData(std::vector<float> samples) {
    // Drops a trailing partial frame: 7 samples in 2 channels become 6, which count as 3 frames
    // below.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels_));
    samples_ = std::move(samples);
    length_ = static_cast<double>(samples_.size() / static_cast<std::size_t>(channels_)) / frequency_;
    ++dataVersion_;
}

void AudioClip::UnloadAudioData() {
    // With nothing to free, the version stays as it is.
    if (samples_.empty()) return;
    samples_.clear();
    samples_.shrink_to_fit();
    ++dataVersion_;
}

} // namespace engine
