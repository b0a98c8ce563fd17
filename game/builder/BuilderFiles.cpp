/*
 * Keeps texts as numbered ".txt" files in one folder per kind and reads them back. WriteNumbered
 * makes the folder, has Inside confirm that links do not lead it out of the data folder, asks
 * NextName for a free number and creates that file. ReadAll goes the other way, sorting the paths
 * before it loads them. No counter is held in memory: the next number comes from what is on disk
 * at that moment.
 */
#include "game/builder/BuilderFiles.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace BuilderFiles {

namespace {

// The extension test is case-sensitive, so "001.TXT" is passed over. When the entry's type can't
// be read, is_directory gives false and the entry counts as text.
bool IsText(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.path().extension() == ".txt" && !entry.is_directory(ec);
}

// Pads to at least three digits: 7 gives "007.txt", 1000 gives "1000.txt".
std::string Numbered(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d.txt", number);
    return name;
}

// Whether `inner` lies inside `outer` once links are followed.
bool Inside(const fs::path& outer, const fs::path& inner) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    // Compares whole path components, not characters: "/database" shares its first letters with
    // "/data" but is not inside it.
    auto ai = a.begin(), bi = b.begin();
    for (; ai != a.end(); ++ai, ++bi) {
        if (ai->empty() && std::next(ai) == a.end()) break;  // a trailing separator
        if (bi == b.end() || *ai != *bi) return false;
    }
    return true;
}

} // namespace

fs::path KindFolder(const fs::path& dataFolder, const char* kind) { return dataFolder / Folder / kind; }

fs::path KindFolder(const char* kind) { return KindFolder(fs::path(engine::Application::persistentDataPath()), kind); }

std::string NextName(const fs::path& folder) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!IsText(entry)) continue;
        engine::Log::Info("Existing File: " + entry.path().string());
        ++count;
    }
    // The count is just a starting guess. With "001.txt" and "003.txt" present it is 2, so 3 is
    // tried, found taken, and "004.txt" results.
    int number = count + 1;
    while (fs::exists(folder / Numbered(number), ec)) ++number;
    return Numbered(number);
}

std::optional<fs::path> WriteNumbered(const fs::path& dataFolder, const char* kind, std::string_view text) {
    const fs::path folder = KindFolder(dataFolder, kind);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        engine::Log::Error("Level builder: cannot make the folder " + folder.string());
        return std::nullopt;
    }
    if (!Inside(dataFolder, folder)) {
        engine::Log::Error("Level builder: " + folder.string() + " leads out of the data folder; nothing written");
        return std::nullopt;
    }
    // Another writer may take the chosen number between the look and the
    // write: "x" opens only a file it creates, so that is tried again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path path = folder / NextName(folder);
        std::FILE* file = std::fopen(path.string().c_str(), "wbx");
        if (!file) {
            // A file that now exists means the number was lost to another writer, so a new one is
            // picked. Any other failure would only repeat.
            if (fs::exists(path, ec)) continue;
            engine::Log::Error("Level builder: cannot write " + path.string());
            return std::nullopt;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // Closing flushes buffered bytes, so a full disk may show up only here. It runs even after
        // a short write, to release the handle.
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) {
            engine::Log::Error("Level builder: writing " + path.string() + " failed");
            return std::nullopt;
        }
        return path;
    }
    engine::Log::Error("Level builder: no free file name in " + folder.string());
    return std::nullopt;
}

std::vector<std::string> ReadAll(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (IsText(entry)) paths.push_back(entry.path());
    // Directory order is unspecified; sorting keeps presets in a steady order between calls.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts;
    for (const fs::path& path : paths) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            engine::Log::Warning("Level builder: cannot read " + path.string());
            continue;
        }
        std::stringstream text;
        text << file.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

std::string CleanLine(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    // Without the unsigned cast, UTF-8 bytes could be negative where char is signed, fall below
    // 0x20 and be dropped.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    return clean;
}

} // namespace BuilderFiles
