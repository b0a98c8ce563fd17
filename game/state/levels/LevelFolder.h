#pragma once
// Which level files a run plays: the shipped ones in the content folder's
// "levels/", or, when the command line names one (--levels DIR), every ".txt"
// file of a folder on disk, in file-name order (the level builder's output,
// a designer's work in progress). Kept on the running engine.
#include "game/state/levels/LevelsController.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace LevelFolder {

// Play the files of this folder instead of the shipped ones (none: the shipped ones again).
void Use(std::optional<std::filesystem::path> folder);
const std::optional<std::filesystem::path>& Chosen();

// The ".txt" files of a folder on disk, in file-name order; a file that
// cannot be read is left out with a log line naming it.
std::vector<LevelFile> Read(const std::filesystem::path& folder);

// The run's level files: the chosen folder's, else the shipped ones.
std::vector<LevelFile> Load();

} // namespace LevelFolder
