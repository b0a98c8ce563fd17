#pragma once
// The scenes of play: the level scene and the endless scene, each in its
// phone and TV form. A builder lays out the generator, the camera rig, the
// panels of the in-game canvas, the player character and the level manager,
// and wires their references.
#include "engine/core/Math.h"
#include "engine/core/Template.h"

class Course;

namespace PlayScenes {

inline constexpr const char* LevelScene = "LevelScene";
inline constexpr const char* EndlessScene = "EndlessModeScene";
inline constexpr const char* LevelSceneTV = "LevelSceneTVOS";
inline constexpr const char* EndlessSceneTV = "EndlessModeSceneTVOS";

// The cell the player starts on: row 0, column 4, on the start lane.
inline const engine::Vec3 CharacterStart{4, 0, 0};

// The player's template placed on the start cell; the level manager restarts with it.
engine::TemplatePtr CharacterAtStart(bool tv);

// The shipped lane templates on a course; a level course also takes the end lane's.
void WireLaneTemplates(Course& course);
engine::TemplatePtr EndLaneTemplate();

// Builds one play scene into the scene being loaded.
void BuildPlayScene(bool endless, bool tv);

// Registers the four play scenes.
void Register();

} // namespace PlayScenes
