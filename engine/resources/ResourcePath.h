#pragma once
// Resource paths: "/"-separated, relative to the content folder, case-sensitive.
// Empty and "." segments are dropped; "..", a leading "/", a drive letter and
// "\" are refused, so no path can leave the content folder.
#include <optional>
#include <string>
#include <string_view>

namespace engine::ResourcePath {

// The canonical form ("Levels//Level1/" → "Levels/Level1"), or none when refused.
std::optional<std::string> Normalize(std::string_view path);
// Normalize, logging one line naming the path when it is refused.
std::optional<std::string> NormalizeOrLog(std::string_view path);
// "Glimmets" and "Glimmets/" both give "Glimmets/"; the root gives "".
std::string FolderPrefix(const std::string& normalizedFolder);

} // namespace engine::ResourcePath
