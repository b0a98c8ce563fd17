#pragma once
// Named groups of clips the service library plays by name ("UI" / "Click"):
// a bank is one entry of "banks" in content/audio/bank.json, each group a list
// of sounds of that file with the volume to play them at.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin {

struct AudioGroupClip {
    engine::AudioClipPtr clip;
    float volume = 1;       // multiplies the volume the caller asks for
    bool approved = false;  // an authoring mark; playback ignores it
    std::string path;       // the clip's resource path ("Sounds/ButtonClick"), empty when added by hand
};

struct AudioGroup {
    std::string name;
    // Shared entries, so RemoveClip can tell one entry from another with the same clip.
    std::vector<std::shared_ptr<AudioGroupClip>> clips;

    std::shared_ptr<AudioGroupClip> AddClip(engine::AudioClipPtr clip, float volume, bool isFinal);
    // Removes that very entry (the last occurrence); false when it is not in the group.
    bool RemoveClip(const std::shared_ptr<AudioGroupClip>& entry);
};

class TavAudioBank {
public:
    static constexpr const char* kLogTag = "TavAudioBank";
    static constexpr const char* kBankFile = "audio/bank.json";
    static constexpr const char* kClipPrefix = "Sounds/";

    std::string name;
    std::vector<AudioGroup> groups;

    // The bank of that name from the content's bank file, or null (with a log
    // line naming the file for a file that cannot be read). Sounds that cannot
    // be loaded are left out of their group, one log line each.
    static std::shared_ptr<TavAudioBank> LoadBank(std::string_view name);

    // One entry of the first group with that exact name, at random; null when
    // there is no such group or it has no clips.
    std::shared_ptr<AudioGroupClip> GetRandomClip(std::string_view groupName) const;

    // Frees every clip's samples and drops it from the resource cache, so the
    // next load reads it afresh.
    void UnloadBank();
};

// Frees a clip's samples; with its resource path it is also forgotten by the
// resource cache, so a later load reads it again instead of playing silence.
void UnloadClip(const engine::AudioClipPtr& clip, const std::string& path);

} // namespace Tavrin
