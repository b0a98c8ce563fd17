/*
 * Turns PNG bytes into RGBA textures. Load and the function made by ContentLoader both read a file
 * under a length limit and pass its bytes to Decode, which checks the picture's size before it
 * decodes any pixels. The content loader also checks the path against the content root and
 * remembers the paths that failed, so a missing texture is logged once and then answered with null
 * straight away.
 */
#include "engine/render/TextureFile.h"

#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/Resources.h"

#include <climits>
#include <set>

// The decoder's functions stay private to this file, so another part of the
// program may carry its own copy of stb without clashing.
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine::TextureFile {

std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& name) {
    // stb takes the length as an int, so a longer buffer would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("TextureFile: " + name + " is too large a file to read");
        return nullptr;
    }
    const auto* data8 = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the header alone, so the size can be refused before memory is spent on the pixels.
    if (!stbi_info_from_memory(data8, length, &width, &height, &channels)) {
        Log::Error("TextureFile: " + name + " is not a PNG picture this game can read (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    // Two sides of 4096 give 16,777,216 pixels, exactly MAX_PIXELS, so the product test starts to
    // matter only if the constants change.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > MAX_PIXELS) {
        Log::Error("TextureFile: " + name + " is " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels, more than the " + std::to_string(MAX_SIDE) + "x" + std::to_string(MAX_SIDE) +
                   " a texture may have; not loaded");
        return nullptr;
    }
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below can count 4 bytes a pixel.
    stbi_uc* data = stbi_load_from_memory(data8, length, &width, &height, &channels, 4);
    if (!data) {
        Log::Error("TextureFile: " + name + " is not a PNG picture this game can read (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    std::copy(data, data + static_cast<std::size_t>(width) * height * 4, texture->mutablePixels().begin());
    // The pixels went in through mutablePixels, which leaves the revision alone.
    texture->Touch();
    stbi_image_free(data);
    return texture;
}

std::shared_ptr<Texture> Load(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ContentFile::ReadLimited(path, ContentFile::MAX_BINARY_BYTES);
    if (!bytes) {
        Log::Error("TextureFile: cannot read " + path.string() + ", or it is longer than " +
                   std::to_string(ContentFile::MAX_BINARY_BYTES) + " bytes");
        return nullptr;
    }
    return Decode(*bytes, path.string());
}

std::function<std::shared_ptr<Texture>(const std::string& path)> ContentLoader() {
    // Shared, because a std::function can be copied and each copy must see the same failed paths.
    auto reported = std::make_shared<std::set<std::string>>();
    return [reported](const std::string& path) -> std::shared_ptr<Texture> {
        // A missing content root is not recorded as a failure, so the same path can still load
        // once a root is set. A recorded path is not tried again, even if its file appears later.
        if (!Resources::hasContentRoot() || reported->count(path)) return nullptr;
        const std::filesystem::path file = Resources::contentRoot() / (path + ".png");
        const ContentFile::Resolved found = ContentFile::Check(Resources::contentRoot(), file);
        if (!found) {
            if (reported->insert(path).second)
                Log::Error("TextureFile: texture \"" + path + "\": " + file.string() + " " + found.why +
                           "; it is drawn without its picture");
            return nullptr;
        }
        const std::optional<std::string> bytes = ContentFile::ReadLimited(found.file, ContentFile::MAX_BINARY_BYTES);
        if (!bytes) {
            if (reported->insert(path).second)
                Log::Error("TextureFile: texture \"" + path + "\": " + file.string() + " cannot be read, or is longer than " +
                           std::to_string(ContentFile::MAX_BINARY_BYTES) + " bytes");
            return nullptr;
        }
        std::shared_ptr<Texture> texture = Decode(*bytes, file.string());
        if (!texture) reported->insert(path);  // Decode said why; drawing asks again every frame
        return texture;
    };
}

} // namespace engine::TextureFile
