#pragma once
// Writes pictures as PNG files (screenshots, test output).
#include "engine/render/Picture.h"

#include <string>

namespace engine {

// False, with one log line naming the file, when the file cannot be written.
bool WritePng(const std::string& path, const Picture& image);

} // namespace engine
