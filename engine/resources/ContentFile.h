#pragma once
// Files named by content (a level, a sound, a picture, a model): each must
// resolve, links followed, inside its folder (the content folder, or the folder
// of generated sounds), be a regular file (not a folder, a device or a pipe),
// and is read with a size limit. Every loader of a file named by content reads
// it through here; a refusal is one log line naming the file and why.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ContentFile {

// Generous ceilings: the largest shipped file is far below each.
inline constexpr std::uintmax_t MAX_TEXT_BYTES = 16u << 20;    // levels, JSON, tables, scripts
inline constexpr std::uintmax_t MAX_BINARY_BYTES = 64u << 20;  // pictures, sounds

enum class Problem { None, Missing, Outside, NotRegular, TooLarge, Unreadable };

struct Resolved {
    std::filesystem::path file;  // the resolved path (links followed) when problem is None
    Problem problem = Problem::None;
    std::string why;  // for a log line: "is a folder", "leads outside ..."
    explicit operator bool() const { return problem == Problem::None; }
};

// `file` is absolute or relative to `root`. Quiet; see Resolve for the logging form.
Resolved Check(const std::filesystem::path& root, const std::filesystem::path& file);

// Check, logging one line ("<what> <file>: <why>") unless the file is missing and
// missing files are expected (a search over extensions).
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, const std::filesystem::path& file,
                                             std::string_view what, bool logMissing = true);

// The bytes of a file that Resolve accepts, at most maxBytes of them (a longer
// file is refused whole, so a device that never ends costs nothing).
std::optional<std::string> Read(const std::filesystem::path& root, const std::filesystem::path& file,
                                std::uintmax_t maxBytes, std::string_view what, bool logMissing = true);

// Reads at most maxBytes from an already resolved path; none when longer or unreadable (quiet).
std::optional<std::string> ReadLimited(const std::filesystem::path& file, std::uintmax_t maxBytes);

} // namespace engine::ContentFile
