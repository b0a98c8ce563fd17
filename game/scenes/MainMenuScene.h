#pragma once
// The main menu scene: a level drifting past behind the menus (the level
// manager in its main-menu role), and the menu canvas with its MenuManager.
#include "engine/core/GameObject.h"

class MenuManager;

namespace MainMenuScene {

inline constexpr const char* Name = "MainMenu";
inline constexpr const char* NameTV = "MainMenuTVOS";

// Everything of the scene but the master controller, which the first scene adds.
MenuManager& Build(bool tv);

} // namespace MainMenuScene
