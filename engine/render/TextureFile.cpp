#include "engine/render/TextureFile.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <system_error>

// The decoder's functions stay private to this file, so another part of the
// program may carry its own copy of stb without clashing.
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine::TextureFile {

std::shared_ptr<Texture> Load(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("TextureFile: " + path.string() + " is not a PNG picture this game can read (" +
                   stbi_failure_reason() + ")");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    std::copy(data, data + static_cast<std::size_t>(width) * height * 4, texture->mutablePixels().begin());
    texture->Touch();
    stbi_image_free(data);
    return texture;
}

std::function<std::shared_ptr<Texture>(const std::string& path)> ContentLoader() {
    return [](const std::string& path) -> std::shared_ptr<Texture> {
        if (!Resources::hasContentRoot()) return nullptr;
        const std::filesystem::path file = Resources::contentRoot() / (path + ".png");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        return Load(file);
    };
}

} // namespace engine::TextureFile
