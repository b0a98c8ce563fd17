#include "engine/render/native/PngFile.h"

#include "engine/core/Log.h"

// The encoder's functions stay private to this file, so another part of the
// program may carry its own copy of stb without clashing.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, const Picture& image) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("WritePng: no picture to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("WritePng: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
