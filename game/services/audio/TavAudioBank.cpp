/*
 * Turns one entry of the bank file into groups of loaded clips, picks from them at random and
 * frees them again. LoadBank fills the groups through AddClip and notes each clip's resource path
 * on its entry; UnloadBank later hands that path to UnloadClip, so the cached clip goes along with
 * its samples. Bad data is contained: an unreadable file or unknown bank gives null, while a bad
 * group or sound is logged and skipped.
 */
#include "game/services/audio/TavAudioBank.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/services/GameSounds.h"
#include "game/services/TavLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Tavrin {

std::shared_ptr<AudioGroupClip> AudioGroup::AddClip(engine::AudioClipPtr clip, float volume, bool isFinal) {
    auto entry = std::make_shared<AudioGroupClip>();
    entry->clip = std::move(clip);
    entry->volume = volume;
    entry->approved = isFinal;
    clips.push_back(entry);
    return entry;
}

bool AudioGroup::RemoveClip(const std::shared_ptr<AudioGroupClip>& entry) {
    const auto found = std::find(clips.rbegin(), clips.rend(), entry);
    if (!entry || found == clips.rend()) return false;
    // A reverse iterator's base() lies one element further on than the element it refers to, so it
    // is advanced first. For an entry at index 2, found.base() is index 3 and next(found).base()
    // is index 2, the one to erase.
    clips.erase(std::next(found).base());
    return true;
}

std::shared_ptr<TavAudioBank> TavAudioBank::LoadBank(std::string_view name) {
    const std::optional<std::string> text = engine::Resources::LoadText(kBankFile);
    if (!text) {
        TAVLOG_ERROR(std::string(kBankFile) + ": no bank file");
        return nullptr;
    }
    const nlohmann::json file = engine::JsonText::Parse(*text, kBankFile);
    if (file.is_discarded() || !file.is_object()) {
        TAVLOG_ERROR(std::string(kBankFile) + ": not valid JSON");
        return nullptr;
    }
    const auto banks = file.find("banks");
    if (banks == file.end() || !banks->is_object()) return nullptr;
    const auto found = banks->find(std::string(name));
    // An unknown bank gets no log line here; TavAudioManager::ClipFromBank reports the null.
    if (found == banks->end() || !found->is_object()) return nullptr;

    auto bank = std::make_shared<TavAudioBank>();
    bank->name = std::string(name);
    for (const auto& [groupName, clips] : found->items()) {
        // The group is added before its value is checked, so a malformed one stays in the bank as
        // an empty group, for which GetRandomClip returns null.
        AudioGroup& group = bank->groups.emplace_back();
        group.name = groupName;
        if (!clips.is_array()) {
            TAVLOG_ERROR(std::string(kBankFile) + ": banks/" + bank->name + "/" + groupName + " is not a list");
            continue;
        }
        for (const auto& item : clips) {
            const std::string sound = engine::JsonText::String(item, "sound");
            const std::string path = kClipPrefix + GameSounds::CamelName(sound);
            engine::AudioClipPtr clip = sound.empty() ? nullptr : engine::Resources::Find<engine::AudioClip>(path);
            if (!clip) {
                TAVLOG_ERROR(std::string(kBankFile) + ": banks/" + bank->name + "/" + groupName + ": sound \"" + sound +
                             "\" cannot be loaded");
                continue;
            }
            group.AddClip(std::move(clip), engine::JsonText::Float(item, "volume", 1.0f), true)->path = path;
        }
    }
    return bank;
}

std::shared_ptr<AudioGroupClip> TavAudioBank::GetRandomClip(std::string_view groupName) const {
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const AudioGroup& g) { return g.name == groupName; });
    if (group == groups.end() || group->clips.empty()) return nullptr;
    // A group of one needs no draw, which keeps seeded runs' random sequence
    // the same whether or not a button clicked.
    if (group->clips.size() == 1) return group->clips.front();
    return group->clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(group->clips.size())))];
}

void TavAudioBank::UnloadBank() {
    for (const AudioGroup& group : groups)
        for (const auto& entry : group.clips)
            if (entry) UnloadClip(entry->clip, entry->path);
}

void UnloadClip(const engine::AudioClipPtr& clip, const std::string& path) {
    if (!clip) return;
    clip->UnloadAudioData();
    // With no path only the samples are freed and the cache is left alone.
    if (!path.empty()) engine::Resources::Register<engine::AudioClip>(path, nullptr);
}

} // namespace Tavrin
