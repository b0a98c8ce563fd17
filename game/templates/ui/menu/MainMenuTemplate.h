#pragma once
// The main menu's canvas in code: the main page, the continue page, the level
// select grid and the coin counter, wired to the scene's MenuManager.
#include "engine/core/GameObject.h"

class MenuManager;

namespace MainMenuTemplate {

// Enough for 125 levels in group mode (five groups of ten, then groups of five).
inline constexpr int kLevelButtons = 20;

// Builds the event system and the menu canvas and wires their pages into the manager.
engine::GameObject& Build(MenuManager& manager);

} // namespace MainMenuTemplate
