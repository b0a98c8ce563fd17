#pragma once
// Where the level builder keeps what it writes: below the player's data
// folder (the shipped content folder is read-only in an installed game), in
// "builder/Segments/" for lane presets and "builder/Levels/" for levels. Every
// file is named by a number, never by anything the author typed, and a new
// file never replaces one that exists.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BuilderFiles {

inline constexpr const char* Folder = "builder";
inline constexpr const char* Segments = "Segments";
inline constexpr const char* Levels = "Levels";

// <data folder>/builder/<kind>, for the data folder of this run.
std::filesystem::path KindFolder(const char* kind);
std::filesystem::path KindFolder(const std::filesystem::path& dataFolder, const char* kind);

// The name the next file of the folder gets: one more than the ".txt" files it
// holds, as three digits ("001.txt"); a number already taken moves on to the
// next free one.
std::string NextName(const std::filesystem::path& folder);

// Creates the folder (below dataFolder) when missing and writes text to its
// next numbered file, which it creates afresh (an existing file is never
// opened). Empty, with one log line, when the folder lies outside dataFolder
// (a link leading elsewhere) or nothing could be written.
std::optional<std::filesystem::path> WriteNumbered(const std::filesystem::path& dataFolder, const char* kind,
                                                   std::string_view text);

// The whole text of every ".txt" file of the folder, in file-name order
// (the folder is created when missing).
std::vector<std::string> ReadAll(const std::filesystem::path& folder);

// A header line as a level file can hold it: control characters (line
// breaks, NUL, tabs) would split or cut the file, so they are dropped.
std::string CleanLine(std::string_view text);

} // namespace BuilderFiles
