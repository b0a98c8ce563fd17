#pragma once
// A mixer asset: a tree of groups under "Master", each attenuating what is
// routed through it by a level in decibels, and named ("exposed") parameters
// that scripts set at run time to drive a group's level.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;
class AudioMixerGroup;

// A group keeps its mixer alive: the pointer shares ownership with the mixer.
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;
using AudioMixerPtr = std::shared_ptr<AudioMixer>;

namespace Decibels {
// The range a group level is clamped to; at the bottom a group is silent.
constexpr float kMin = -80.0f;
constexpr float kMax = 20.0f;
// Linear gain of a level: 10^(dB/20), and exactly 0 at kMin or below.
float ToGain(float dB);
// The level of a linear gain (kMin for 0 and below).
float FromGain(float gain);
} // namespace Decibels

class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    // Names from "Master" down, joined by "/", e.g. "Master/Music".
    std::string path() const;
    AudioMixer& audioMixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    const std::vector<AudioMixerGroup*>& children() const { return children_; }

    // The authored level; an exposed parameter set with SetFloat overrides it.
    float authoredVolumeDb() const { return authoredDb_; }
    void SetAuthoredVolumeDb(float dB);
    // The level in use now.
    float volumeDb() const { return overrideDb_ ? *overrideDb_ : authoredDb_; }
    // Linear gain of this group and every group above it.
    float attenuation() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}

    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    std::vector<AudioMixerGroup*> children_;
    float authoredDb_ = 0.0f;
    std::optional<float> overrideDb_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with its "Master" group.
    static AudioMixerPtr Create(std::string name);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroupPtr master();

    // A new group under parent (Master when null). Null, with a log line, when
    // the parent belongs to another mixer.
    AudioMixerGroupPtr AddGroup(std::string name, const AudioMixerGroupPtr& parent = nullptr);
    // Groups whose path contains subPath, in creation order ("Music" finds "Master/Music").
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view subPath);

    // Exposes a group's level under a parameter name. False (and a log line) when
    // the name is taken or the group belongs to another mixer.
    bool ExposeVolume(std::string parameter, const AudioMixerGroupPtr& group);
    std::vector<std::string> exposedParameters() const;

    // Sets an exposed parameter in decibels (clamped to the Decibels range);
    // false for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float dB);
    // The parameter's current value; false, leaving value untouched, for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;
    // Returns the parameter to its group's authored level; false for an unknown name.
    bool ClearFloat(std::string_view parameter);

private:
    explicit AudioMixer(std::string name);
    AudioMixerGroupPtr Share(AudioMixerGroup* group);
    AudioMixerGroup* Exposed(std::string_view parameter) const;

    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // groups_[0] is Master
    std::vector<Parameter> parameters_;
};

} // namespace engine
