/*
 * Turns the sound bank into clips that can be asked for by resource path. Register reads the bank
 * into a map from path to file and volume, then installs a loader that resolves, decodes and
 * scales a clip when its path is requested. Find goes through Resources, so it can serve the
 * bank's sounds only after Register has succeeded. FindGeneratedAudio picks the first existing
 * folder among its candidates.
 */
#include "game/services/GameSounds.h"
#include "engine/resources/JsonText.h"

#include "engine/audio/OggFile.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <map>
#include <system_error>

#ifndef TH_GENERATED_AUDIO_DIR
#define TH_GENERATED_AUDIO_DIR ""
#endif

namespace fs = std::filesystem;

namespace GameSounds {

namespace {

constexpr const char* kBankPath = "audio/bank.json";
constexpr std::string_view kPrefix = "Sounds/";

struct BankEntry {
    fs::path file;
    float volume = 1;
};

// The error_code overload makes a path that cannot be examined count as no folder instead of
// throwing.
bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

} // namespace

// Separators are dropped and raise the next character, so "big--red_car" becomes "BigRedCar";
// other characters keep their case. Names that differ only in separators, such as "a_b" and "a-b",
// give the same result.
std::string CamelName(std::string_view bankName) {
    std::string out;
    bool upper = true;
    for (const char c : bankName) {
        if (c == '_' || c == '-' || c == ' ') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::optional<fs::path> FindGeneratedAudio(const fs::path& executablePath) {
    const fs::path beside = executablePath.parent_path();
    for (const fs::path& candidate : {beside / "content-generated" / "audio",
                                      beside.parent_path() / "content-generated" / "audio",
                                      fs::path(TH_GENERATED_AUDIO_DIR)})
        if (IsFolder(candidate)) return candidate;
    return std::nullopt;
}

// The loader is added only after the bank and the folder have both passed their checks, so a false
// result leaves Resources without it. A bad entry is logged and skipped while the others still
// load.
bool Register(const fs::path& folder) {
    const std::optional<std::string> text = engine::Resources::LoadText(kBankPath);
    if (!text) {
        engine::Log::Error(std::string("Sounds: no sound bank at ") + kBankPath + "; the game plays no sound");
        return false;
    }
    const nlohmann::json bank = engine::JsonText::Parse(*text, kBankPath);
    if (bank.is_discarded() || !bank.is_object()) {
        engine::Log::Error(std::string("Sounds: ") + kBankPath + " is not valid JSON; the game plays no sound");
        return false;
    }
    // Shared with the loader, which outlives this call. Both groups fill the same map, so when two
    // names give the same path the later one replaces the earlier, and sfx comes after music.
    auto entries = std::make_shared<std::map<std::string, BankEntry, std::less<>>>();
    for (const char* kind : {"music", "sfx"}) {
        const auto group = bank.find(kind);
        if (group == bank.end() || !group->is_object()) continue;
        for (const auto& [name, sound] : group->items()) {
            if (!sound.is_object() || !sound.contains("file") || !sound["file"].is_string()) {
                engine::Log::Error(std::string("Sounds: ") + kBankPath + ": \"" + name + "\" names no file");
                continue;
            }
            (*entries)[std::string(kPrefix) + CamelName(name)] =
                BankEntry{fs::path(sound["file"].get<std::string>()), engine::JsonText::Float(sound, "volume", 1.0f)};
        }
    }
    if (!IsFolder(folder)) {
        engine::Log::Error("Sounds: the sound folder " + folder.string() + " is missing; the game plays no sound");
        return false;
    }
    engine::Resources::AddLoader<engine::AudioClip>([entries, folder](const std::string& path) -> engine::AudioClipPtr {
        const auto entry = entries->find(path);
        if (entry == entries->end()) return nullptr;
        const std::optional<fs::path> file =
            engine::ContentFile::Resolve(folder, entry->second.file, std::string("Sounds: ") + kBankPath + ": \"" + path + "\":");
        engine::AudioClipPtr clip = file ? engine::SoundFile::Load(*file) : nullptr;
        if (!clip) return nullptr;
        // The bank's volume is the sound's loudness in the mix: bake it in, so
        // every caller plays it at 1.
        if (entry->second.volume != 1.0f) {
            // Works on a copy of the samples and hands it back: at volume 0.5 a sample of 0.8
            // becomes 0.4.
            std::vector<float> samples = clip->samples();
            for (float& s : samples) s *= entry->second.volume;
            clip->SetData(std::move(samples));
        }
        // The path matched a key, and the keys all start with the prefix, so the cut is in range:
        // "Sounds/Hop" gives "Hop".
        clip->SetName(path.substr(kPrefix.size()));
        return clip;
    });
    return true;
}

engine::AudioClipPtr Find(std::string_view path) { return engine::Resources::Find<engine::AudioClip>(path); }

} // namespace GameSounds
