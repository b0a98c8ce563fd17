/*
 * Turns a tree of mixer groups into gain factors. Levels are kept in decibels, and a group's
 * attenuation multiplies its own gain by that of each ancestor. A level is set either as the
 * authored value or, through an exposed parameter, as a separate override; both are clamped before
 * AudioSystem refreshes its gains. The mixer owns its groups, and the shared pointers handed out
 * keep the whole mixer alive.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Decibels::ToGain(float dB) {
    // The floor itself counts as full silence, not as the small gain the formula would give.
    if (!(dB > kMin)) return 0.0f;  // also NaN
    // By this formula -20 dB gives 0.1 and 0 dB gives 1.
    return std::pow(10.0f, std::min(dB, kMax) / 20.0f);
}

float Decibels::FromGain(float gain) {
    // Zero, negative and NaN gains have no usable logarithm, so they map to the floor, which
    // ToGain turns back into 0.
    if (!(gain > 0.0f)) return kMin;
    return std::clamp(20.0f * std::log10(gain), kMin, kMax);
}

namespace {
// NaN is tested first because it compares false with both bounds and would pass through the clamp.
float ClampDb(float dB) { return std::isnan(dB) ? Decibels::kMin : std::clamp(dB, Decibels::kMin, Decibels::kMax); }
} // namespace

// ---- groups ---------------------------------------------------------------

std::string AudioMixerGroup::path() const {
    std::string out = name_;
    for (const AudioMixerGroup* g = parent_; g; g = g->parent_) out = g->name_ + "/" + out;
    return out;
}

void AudioMixerGroup::SetAuthoredVolumeDb(float dB) {
    authoredDb_ = ClampDb(dB);
    AudioSystem::Instance().RefreshGains();
}

// Two nested groups whose gains are 0.1 each give 0.01, and one silent ancestor silences
// everything below it.
float AudioMixerGroup::attenuation() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= Decibels::ToGain(g->volumeDb());
    return gain;
}

// ---- mixer ----------------------------------------------------------------

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // The root must be the first entry: master() and AddGroup without a parent both take the
    // front.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixer::~AudioMixer() = default;

AudioMixerPtr AudioMixer::Create(std::string name) {
    return AudioMixerPtr(new AudioMixer(std::move(name)));
}

// Requires that a shared_ptr already owns the mixer, as after Create; called from the constructor,
// shared_from_this would throw.
AudioMixerGroupPtr AudioMixer::Share(AudioMixerGroup* group) {
    // Aliasing: the group pointer owns a share of the mixer that holds it.
    return AudioMixerGroupPtr(shared_from_this(), group);
}

AudioMixerGroupPtr AudioMixer::master() { return Share(groups_.front().get()); }

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, const AudioMixerGroupPtr& parent) {
    AudioMixerGroup* under = parent ? parent.get() : groups_.front().get();
    if (&under->audioMixer() != this) {
        Log::Error("AudioMixer " + name_ + ": cannot add group " + name + " under " + under->path() +
                   " of another mixer");
        return nullptr;
    }
    // Each group has its own allocation, so the raw parent and child pointers stay valid when the
    // vector grows.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), under)));
    under->children_.push_back(groups_.back().get());
    return Share(groups_.back().get());
}

// Matches the text anywhere in the path, so a group's descendants match along with it, and an
// empty text returns every group.
std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<AudioMixerGroupPtr> out;
    for (const auto& group : groups_)
        if (group->path().find(subPath) != std::string::npos) out.push_back(Share(group.get()));
    return out;
}

bool AudioMixer::ExposeVolume(std::string parameter, const AudioMixerGroupPtr& group) {
    if (!group || &group->audioMixer() != this) {
        Log::Error("AudioMixer " + name_ + ": cannot expose " + parameter + " for a group of another mixer");
        return false;
    }
    // Names stay unique because a lookup stops at the first match, which would hide a second
    // entry.
    if (Exposed(parameter)) {
        Log::Error("AudioMixer " + name_ + ": parameter " + parameter + " is already exposed");
        return false;
    }
    // A raw pointer is kept since a shared one would make the mixer own itself and never be freed.
    parameters_.push_back({std::move(parameter), group.get()});
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const Parameter& p : parameters_) out.push_back(p.name);
    return out;
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view parameter) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameter) return p.group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    group->overrideDb_ = ClampDb(dB);
    AudioSystem::Instance().RefreshGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const AudioMixerGroup* group = Exposed(parameter);
    // On failure value is left untouched.
    if (!group) return false;
    value = group->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    // Storing 0 instead would be an override of 0 dB, not the absence of one.
    group->overrideDb_.reset();
    AudioSystem::Instance().RefreshGains();
    return true;
}

} // namespace engine
