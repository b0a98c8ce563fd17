#pragma once
// The level builder's scene: a camera over the lane stack, the buttons that
// add and remove lanes, the header field and the export button. No menu
// opens it; the command line does (--builder).
namespace LevelBuilderScene {

inline constexpr const char* Name = "LevelBuilder";

// Builds the scene into the scene being loaded.
void Build();
// Registers the scene.
void Register();

} // namespace LevelBuilderScene
