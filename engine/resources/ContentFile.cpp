/*
 * Judges a file named by content by where it really lies, then reads it within a byte limit. Check
 * follows links on both the root and the file and reports a Problem; Resolve turns that into a
 * path or a log line; Read adds a size test and hands the resolved path to ReadLimited.
 * ReadLimited makes no folder test of its own, so it needs a path that Resolve has accepted.
 */
#include "engine/resources/ContentFile.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <system_error>

namespace engine::ContentFile {

namespace fs = std::filesystem;

namespace {

// True when `inner` is `outer` or lies below it (both canonical).
bool Inside(const fs::path& outer, const fs::path& inner) {
    // Whole components are compared: with /g/content as outer, /g/content/a.png passes and
    // /g/content2/a.png fails.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) break;  // a trailing "/" on the folder
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

Resolved Fail(Problem problem, std::string why) {
    Resolved r;
    r.problem = problem;
    r.why = std::move(why);
    return r;
}

} // namespace

Resolved Check(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path joined = file.is_absolute() ? file : root / file;
    // Looks at the link itself, so one whose target is gone passes here and is reported below as a
    // link to nothing.
    const fs::file_status link = fs::symlink_status(joined, ec);
    if (ec || !fs::exists(link)) return Fail(Problem::Missing, "does not exist");
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return Fail(Problem::Missing, "its folder " + root.string() + " does not exist");
    const fs::path real = fs::canonical(joined, ec);
    if (ec) return Fail(Problem::Missing, fs::is_symlink(link) ? "is a link to nothing" : "cannot be resolved");
    // Tested on the resolved path, so ".." or a link counts by where it ends.
    if (!Inside(realRoot, real)) return Fail(Problem::Outside, "leads outside " + root.string() + " (to " + real.string() + ")");
    const fs::file_status status = fs::status(real, ec);
    if (ec) return Fail(Problem::Unreadable, "cannot be examined");
    if (fs::is_directory(status)) return Fail(Problem::NotRegular, "is a folder, not a file");
    // Settled before the file is opened, since opening a pipe can block.
    if (!fs::is_regular_file(status)) return Fail(Problem::NotRegular, "is not a regular file (a device, pipe or socket)");
    Resolved ok;
    ok.file = real;
    return ok;
}

std::optional<fs::path> Resolve(const fs::path& root, const fs::path& file, std::string_view what, bool logMissing) {
    Resolved r = Check(root, file);
    if (r) return std::move(r.file);
    if (r.problem != Problem::Missing || logMissing)
        Log::Error(std::string(what) + " " + file.string() + ": " + r.why + "; not read");
    return std::nullopt;
}

std::optional<std::string> ReadLimited(const fs::path& file, std::uintmax_t maxBytes) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    bool tooLarge = false, failed = false;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
        if (got > 0) {
            // Tested before appending, so text stays within the limit: with maxBytes 100000, a
            // full buffer of 65536 fits and a second, making 131072, is refused.
            if (text.size() + got > maxBytes) {
                tooLarge = true;
                break;
            }
            text.append(buffer, got);
        }
        // A short count means the end or an error, and ferror tells which; an empty file gives an
        // empty string, not none.
        if (got < sizeof buffer) {
            failed = std::ferror(in) != 0;
            break;
        }
    }
    std::fclose(in);
    if (tooLarge || failed) return std::nullopt;
    return text;
}

std::optional<std::string> Read(const fs::path& root, const fs::path& file, std::uintmax_t maxBytes,
                                std::string_view what, bool logMissing) {
    const std::optional<fs::path> real = Resolve(root, file, what, logMissing);
    if (!real) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*real, ec);
    // A failed size query refuses nothing, as ReadLimited counts the bytes that really arrive.
    if (!ec && size > maxBytes) {
        Log::Error(std::string(what) + " " + file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(maxBytes) + " allowed; not read");
        return std::nullopt;
    }
    std::optional<std::string> text = ReadLimited(*real, maxBytes);
    if (!text)
        Log::Error(std::string(what) + " " + file.string() + ": cannot be read, or is longer than the " +
                   std::to_string(maxBytes) + " bytes allowed");
    return text;
}

} // namespace engine::ContentFile
