#pragma once
// Textures from PNG files, and the loader that serves them by resource path:
// the texture "Textures/Stripes" is <content>/Textures/Stripes.png.
#include "engine/render/Texture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine::TextureFile {

// Null, with one log line naming the file, when it cannot be read as a PNG.
std::shared_ptr<Texture> Load(const std::filesystem::path& path);

// For Resources::AddLoader<Texture>: quietly null when the content folder has no such file.
std::function<std::shared_ptr<Texture>(const std::string& path)> ContentLoader();

} // namespace engine::TextureFile
