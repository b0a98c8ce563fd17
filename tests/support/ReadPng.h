#pragma once
// PNG files read back for the screenshot tests: 8-bit RGBA, rows from the top.
#include "engine/render/Picture.h"

#include <string>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace testing_support {

// An empty picture when the file is missing or not a PNG.
inline engine::Picture ReadPng(const std::string& path) {
    engine::Picture picture;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return {};
    picture.pixels.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

} // namespace testing_support
