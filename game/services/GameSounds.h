#pragma once
// The game's sounds by resource path ("Sounds/Hop"): content/audio/bank.json
// names each sound's file, made at build time into the generated audio folder.
// Paths are the bank's names in CamelCase ("train_warning" → "Sounds/TrainWarning").
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace GameSounds {

inline constexpr const char* Hop = "Sounds/Hop";
inline constexpr const char* Bump = "Sounds/Bump";
inline constexpr const char* Splash = "Sounds/Splash";
inline constexpr const char* Coin = "Sounds/Coin";
inline constexpr const char* Present = "Sounds/Present";
inline constexpr const char* TrainWarning = "Sounds/TrainWarning";
inline constexpr const char* WinFanfare = "Sounds/WinFanfare";
inline constexpr const char* StartGame = "Sounds/StartGame";
inline constexpr const char* Positive1 = "Sounds/Positive1";
inline constexpr const char* Positive2 = "Sounds/Positive2";
inline constexpr const char* Negative1 = "Sounds/Negative1";
inline constexpr const char* Negative2 = "Sounds/Negative2";
inline constexpr const char* MenuMusic = "Sounds/MenuMusic";
inline constexpr const char* GameMusic = "Sounds/GameMusic";

// The folder of generated sounds: next to the executable ("content-generated/audio"
// beside it or one folder up, as in the build tree), else the one this build made.
std::optional<std::filesystem::path> FindGeneratedAudio(const std::filesystem::path& executablePath);

// Reads the bank from the content folder and serves its sounds from `folder`.
// A missing bank or folder logs one line; the game then plays silence.
bool Register(const std::filesystem::path& folder);

// The clip at a path, or null (quietly) when there is no such sound.
engine::AudioClipPtr Find(std::string_view path);

// "train_warning" → "TrainWarning".
std::string CamelName(std::string_view bankName);

} // namespace GameSounds
