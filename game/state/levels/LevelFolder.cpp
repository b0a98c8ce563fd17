#include "game/state/levels/LevelFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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
    std::sort(paths.begin(), paths.end());
    std::vector<LevelFile> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Log::Error("Levels: cannot read " + path.string());
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({path.filename().string(), text.str()});
    }
    if (files.empty()) engine::Log::Error("Levels: no level files (.txt) in " + folder.string());
    return files;
}

std::vector<LevelFile> Load() {
    const auto& folder = Chosen();
    return folder ? Read(*folder) : LoadLevelFilesFromContent();
}

} // namespace LevelFolder
