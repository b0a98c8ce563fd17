/*
 * Renames a damaged file to an unused name, then its companions to match, and logs the outcome.
 * The main file goes first: if that fails, the companions stay where they are and the caller gets
 * false.
 */
#include "engine/prefs/CorruptFile.h"

#include "engine/core/Log.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

namespace {
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // += appends to the file name itself, where / would start a new path component.
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink still counts as a taken name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}
} // namespace

bool MoveAsideCorruptFile(const std::filesystem::path& file, std::string_view reason,
                          std::initializer_list<std::string_view> companionSuffixes) {
    const std::string base = ".corrupt-" + UtcStamp();
    std::filesystem::path target = WithSuffix(file, base);
    // A rename replaces an existing target on POSIX, so a free name is sought first; a second file
    // within the same second ends in -2.
    for (int n = 2; Exists(target); ++n) target = WithSuffix(file, base + "-" + std::to_string(n));

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::Error("prefs: " + file.string() + " is unusable (" + std::string(reason) +
                   ") and could not be moved aside (" + ec.message() + "); keeping preferences in memory only");
        return false;
    }
    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        // A separate error code, because a companion's failure doesn't change the result: the main
        // file has already moved.
        std::error_code companionError;
        std::filesystem::rename(companion, WithSuffix(target, suffix), companionError);
        // A leftover companion would be paired with the fresh file, so remove it.
        if (companionError) std::filesystem::remove(companion, companionError);
    }
    Log::Error("prefs: " + file.string() + " is unusable (" + std::string(reason) + "); moved it to " +
               target.filename().string() + " and started with empty preferences");
    return true;
}

} // namespace engine
