#pragma once
// What a headless run leaves behind: one JSON object with the frame, the scene,
// the level manager's flags and counters under their field names, the player
// character, the lanes, what the HUD says (steps, best), the menus' state (menu
// page, panels shown, coins, characters), every shown button with the middle of
// its drawn rectangle, and every saved preference.
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace StateDump {

// The running engine's state now.
nlohmann::json Capture();

// The middle of the drawn rectangle of the shown UI element of that name, in
// screen pixels as touches give them (origin bottom-left); none when no element
// of that name is shown. A shown, interactable button wins over other elements.
std::optional<engine::Vec2> ShownElementCentre(const std::string& name);

// Every shown, interactable button: name and the middle of its drawn rectangle.
nlohmann::json ShownButtons();

// Writes Capture() to the file, or to standard output for "-". False with a
// message when the file cannot be written.
bool Write(const std::string& target, std::string& error);

} // namespace StateDump
