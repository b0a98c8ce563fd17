#pragma once
// The level builder's lane templates: a ground strip coloured by the lane's
// kind, ten tappable tiles at x 0 to 9 (tag "BuilderTile") and two buttons
// (tag "BuilderTileButton"): "Save" left of tile 0, "Cycle" right of tile 9.
#include "engine/core/Template.h"
#include "game/state/levels/SegmentType.h"

namespace BuilderLaneTemplates {

inline constexpr float SaveButtonX = -1.3f;
inline constexpr float CycleButtonX = 10.3f;

// The template of a lane of that kind (made on first use on the running engine).
engine::TemplatePtr For(SegmentType type);

} // namespace BuilderLaneTemplates
