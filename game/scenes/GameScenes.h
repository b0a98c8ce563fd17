#pragma once
// Start-up of the game process: folders, saves, content, seed and the scenes,
// the same for the desktop, the web and headless runs.
#include "engine/host/CommandLine.h"

#include <string>

namespace GameScenes {

// Registers every scene of the game with the running engine.
void RegisterAll(bool tv);

// The first scene: the main menu (it holds the master controller).
const char* FirstScene(bool tv);

// Applies the shared options: data folder and save file, content folder,
// random seed, TV mode. Returns false with a message when it cannot go on.
bool Configure(const engine::CommandLine& options, const std::string& executablePath, std::string& error);

} // namespace GameScenes
