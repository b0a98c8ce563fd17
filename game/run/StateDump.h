#pragma once
// What a headless run leaves behind: one JSON object with the frame, the scene,
// the level manager's flags and counters under their field names, the player
// character, the lanes and every saved preference.
#include <nlohmann/json.hpp>

#include <string>

namespace StateDump {

// The running engine's state now.
nlohmann::json Capture();

// Writes Capture() to the file, or to standard output for "-". False with a
// message when the file cannot be written.
bool Write(const std::string& target, std::string& error);

} // namespace StateDump
