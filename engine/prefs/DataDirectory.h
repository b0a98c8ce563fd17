#pragma once
// Where the game keeps its save data unless --data-dir says otherwise.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// $XDG_DATA_HOME/<appFolder> when that is set to an absolute path, else
// $HOME/.local/share/<appFolder> when HOME is absolute, else nullopt: saves
// never land in whatever the working folder happens to be. The game names
// its folder.
std::optional<std::filesystem::path> DefaultDataDirectory(const std::string& appFolder);

// The line to stop with when DefaultDataDirectory has no answer.
std::string NoDataDirectoryMessage();

} // namespace engine
