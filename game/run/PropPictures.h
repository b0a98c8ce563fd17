#pragma once
// A look at the props files one at a time: each drawn on its own in the
// picture studio, from the front, a little above and to the side, framed to
// its shapes, on a neutral grey, and written as <folder>/<Name>.png. A tool for
// whoever edits content/props/; the game never shows these. Desktop builds only.
#include <string>
#include <vector>

class PropLibrary;
namespace engine {
class OffscreenContext;
struct Picture;
} // namespace engine

namespace PropPictures {

constexpr int kPixels = 256;

// Every props file of the content folder by name (no palette, no extension), sorted.
std::vector<std::string> Names();

// The picture of props file name, drawn with library's palette; empty (logged)
// when nothing can be drawn. The context is pixels × Studio::kOversample square.
engine::Picture Draw(engine::OffscreenContext& context, const PropLibrary& library, const std::string& name,
                     int pixels = kPixels);

// Writes the pictures of names (every props file when empty) into folder (made
// if missing). Returns how many were written; error says why when not all were.
int DrawAll(const std::string& folder, int pixels, const std::vector<std::string>& names, std::string& error);

} // namespace PropPictures
