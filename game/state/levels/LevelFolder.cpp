/*
 * Chooses between a folder on disk and the shipped level files, and reads the folder's text files
 * into memory. The choice is kept with the current engine, so Use must come before Load to have an
 * effect. Once a folder is chosen, Load returns what could be read from it, possibly nothing, and
 * does not fall back to the shipped files.
 */
#include "game/state/levels/LevelFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace LevelFolder {

namespace {
struct Choice {
    std::optional<std::filesystem::path> folder;
};
Choice& Current() { return engine::Engine::Current().Extension<Choice>(); }
} // namespace

void Use(std::optional<std::filesystem::path> folder) { Current().folder = std::move(folder); }

const std::optional<std::filesystem::path>& Chosen() { return Current().folder; }

std::vector<LevelFile> Read(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt" && !entry.is_directory(ec)) paths.push_back(entry.path());
    if (ec) engine::Log::Error("Levels: cannot list the folder " + folder.string() + ": " + ec.message());
    // Directory iteration has no defined order, so sorting fixes the sequence of levels. Names
    // compare as text: "10.txt" comes before "2.txt", and numbered files need leading zeros to
    // play in number order.
    std::sort(paths.begin(), paths.end());
    std::vector<LevelFile> files;
    for (const auto& path : paths) {
        // Only regular files inside the folder, read with a size limit: a link
        // out of it, a pipe or a device is one line and left out.
        std::optional<std::string> text =
            engine::ContentFile::Read(folder, path, engine::ContentFile::MAX_TEXT_BYTES, "Levels: level file");
        if (!text) continue;
        files.push_back({path.filename().string(), std::move(*text)});
    }
    if (files.empty()) engine::Log::Error("Levels: no level files (.txt) in " + folder.string());
    return files;
}

std::vector<LevelFile> Load() {
    const auto& folder = Chosen();
    return folder ? Read(*folder) : LoadLevelFilesFromContent();
}

} // namespace LevelFolder
