#pragma once
// Textures from PNG files, and the loader that serves them by resource path:
// the texture "Textures/Stripes" is <content>/Textures/Stripes.png.
#include "engine/render/Texture.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::TextureFile {

// Pictures larger than these are refused before they are decoded (a small
// file can claim a huge picture): 4096 x 4096 RGBA is 64 MB.
inline constexpr int MAX_SIDE = 4096;
inline constexpr std::size_t MAX_PIXELS = std::size_t{4096} * 4096;

// Null, with one log line naming the file, when it cannot be read as a PNG or is too large.
std::shared_ptr<Texture> Load(const std::filesystem::path& path);
// The same from the file's bytes; `name` is for the log line.
std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& name);

// For Resources::AddLoader<Texture>. A texture with no file, or whose file is a
// folder, a device or a link out of the content folder, is one log line (once
// per path for the loader's life: drawing asks for it every frame) and null.
std::function<std::shared_ptr<Texture>(const std::string& path)> ContentLoader();

} // namespace engine::TextureFile
