/*
 * Rebuilds a content path segment by segment and gives none at the first form it refuses; an empty
 * result is the content folder itself, so callers must test the optional, not the string.
 */
#include "engine/resources/ResourcePath.h"

#include "engine/core/Log.h"

#include <cctype>

namespace engine::ResourcePath {

std::optional<std::string> Normalize(std::string_view path) {
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
    if (!path.empty() && path.front() == '/') return std::nullopt;
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') return std::nullopt;
    std::string out;
    std::size_t begin = 0;
    // The <= allows a last pass with an empty segment: for "A/" begin reaches 2, adds nothing, and
    // the loop ends at 3.
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(begin, end - begin);
        // Refused even where the path would stay inside, as in "A/../B".
        if (segment == "..") return std::nullopt;
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        begin = end + 1;
    }
    return out;
}

std::optional<std::string> NormalizeOrLog(std::string_view path) {
    std::optional<std::string> normalized = Normalize(path);
    if (!normalized)
        Log::Error("Resources: refused path \"" + std::string(path) + "\": paths are relative to the content folder "
                   "and may not leave it");
    return normalized;
}

std::string FolderPrefix(const std::string& normalizedFolder) {
    return normalizedFolder.empty() ? std::string() : normalizedFolder + "/";
}

} // namespace engine::ResourcePath
