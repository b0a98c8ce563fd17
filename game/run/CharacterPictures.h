#pragma once
// The roster's pictures for the level select and the goal panel: each
// character model posed in a studio of its own, drawn off-screen from a little
// to its side (so a tail or wings show) and written as a small PNG with a
// transparent background: <folder>/<model>.png. Drawn four times larger and
// shrunk, so the edges stay smooth. Desktop builds only.
#include "game/run/Studio.h"

#include <string>
#include <vector>

namespace engine {
class OffscreenContext;
struct Picture;
} // namespace engine

namespace CharacterPictures {

// The size of the shipped pictures, in pixels.
constexpr int kPixels = 128;

// The picture of one model (a resource path such as "Glimmets/Mintabelle"),
// drawn in full colour whatever its roster status; empty (logged) when the
// model does not load or nothing can be drawn. Needs a current engine, the
// content folder set, and a context of pixels × kOversample square.
constexpr int kOversample = Studio::kOversample;
engine::Picture Draw(engine::OffscreenContext& context, const std::string& modelPath, int pixels = kPixels);

// Writes the picture of every roster character into folder (made if missing).
// Returns how many were written; error says why when not all were.
int DrawAll(const std::string& folder, int pixels, std::string& error);

} // namespace CharacterPictures
