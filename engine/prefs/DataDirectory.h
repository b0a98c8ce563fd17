#pragma once
// Where the game keeps its save data unless --data-dir says otherwise.
#include <filesystem>
#include <string>

namespace engine {

// $XDG_DATA_HOME/<appFolder> when that is set to an absolute path, else
// $HOME/.local/share/<appFolder>, else <appFolder> in the working folder. The
// game names its folder.
std::filesystem::path DefaultDataDirectory(const std::string& appFolder);

} // namespace engine
