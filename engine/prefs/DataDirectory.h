#pragma once
// Where the game keeps its save data unless --data-dir says otherwise.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/trinklets-hop when that is set to an absolute path, else
// $HOME/.local/share/trinklets-hop, else "trinklets-hop" in the working folder.
std::filesystem::path DefaultDataDirectory();

} // namespace engine
