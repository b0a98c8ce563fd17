/*
 * Turns raw level texts into parsed levels and answers queries by level number, which is the
 * file's index in levelFiles, counted from 0. LoadLevels or LoadLevel has to run first, because
 * the getters read the parsed array and not the raw texts. A number outside that array gives an
 * empty, zero or null result instead of failing. Character pictures take a separate path: they are
 * read on first request and kept by model name, so levels with the same character share one
 * sprite.
 */
#include "game/state/levels/LevelsController.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "game/state/master/MasterController.h"

#include <algorithm>

LevelsController* LevelsController::Instance() {
    MasterController* master = MasterController::Instance();
    return master ? master->levelsController.get() : nullptr;
}

void LevelsController::LoadLevels() {
    // Gives each file a fresh slot before parsing, so a repeated load keeps nothing of the old
    // results. References handed out earlier by GetLevel or GetLevelTrinkletName must not be used
    // after this.
    levels.assign(levelFiles.size(), {});
    for (std::size_t i = 0; i < levelFiles.size(); ++i) LoadLevel(levelFiles[i], static_cast<int>(i));
}

std::shared_ptr<engine::Sprite> LevelsController::LoadTrinkletPicture(const std::string& modelName) {
    return PictureOf(modelName);
}

// Failures are stored as well: a null entry in pictures_ answers the next request at once, which
// keeps the warning to one per character. The map is mutable so that const getters can fill it.
std::shared_ptr<engine::Sprite> LevelsController::PictureOf(const std::string& modelName) const {
    if (const auto known = pictures_.find(modelName); known != pictures_.end()) return known->second;
    std::shared_ptr<engine::Sprite> sprite;
    // A missing picture is reported once, below, rather than by the texture loader too.
    const bool present = !engine::Resources::hasContentRoot() ||
                         engine::ContentFile::Check(engine::Resources::contentRoot(), PictureFolder + modelName + ".png").problem !=
                             engine::ContentFile::Problem::Missing;
    // Without a content root the lookup is still tried, but a miss then stays silent.
    if (const auto texture = present ? engine::Resources::Find<engine::Texture>(PictureFolder + modelName) : nullptr) {
        sprite = std::make_shared<engine::Sprite>();
        sprite->name = "Picture " + modelName;
        sprite->width = static_cast<float>(texture->width());
        sprite->height = static_cast<float>(texture->height());
        sprite->texture = texture;
    } else if (engine::Resources::hasContentRoot()) {
        engine::Log::Warning("No picture of the character '" + modelName + "' in the content folder's " +
                             PictureFolder + " (tools: --render-pictures)");
    }
    pictures_[modelName] = sprite;
    return sprite;
}

void LevelsController::LoadLevel(const LevelFile& file, int index) {
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= levels.size()) levels.resize(slot + 1);
    levels[slot] = LevelFormat::ParseLevel(file.text, "Level file '" + file.name + "'");
    // Not a level: the slot stays, empty, so later levels keep their numbers.
    if (levels[slot].empty()) engine::Log::Error("Level file '" + file.name + "' has no lines; it is not a valid level");
}

// Reloads one file into the slot given by its position in levelFiles. With two files of the same
// name, the first one's slot is used.
void LevelsController::LoadLevel(const LevelFile& file) {
    const auto it = std::find_if(levelFiles.begin(), levelFiles.end(),
                                 [&](const LevelFile& f) { return f.name == file.name; });
    if (it == levelFiles.end()) {
        engine::Log::Error("LoadLevel: '" + file.name + "' is not one of the level files");
        return;
    }
    LoadLevel(file, static_cast<int>(it - levelFiles.begin()));
}

bool LevelsController::InRange(int level, const char* operation) const {
    if (level >= 0 && level < static_cast<int>(levels.size())) return true;
    engine::Log::Error(std::string(operation) + ": level " + std::to_string(level) + " is out of range (" +
                       std::to_string(levels.size()) + " levels)");
    return false;
}

// The shared empty level is static so that the returned reference stays valid after the call.
const LevelFormat::Level& LevelsController::GetLevel(int level) const {
    static const LevelFormat::Level none;
    return InRange(level, "GetLevel") ? levels[static_cast<std::size_t>(level)] : none;
}

int LevelsController::GetLevelPerfectSteps(int level) const {
    return InRange(level, "GetLevelPerfectSteps") ? levels[static_cast<std::size_t>(level)].perfectSteps : 0;
}

const std::string& LevelsController::GetLevelTrinkletName(int level) const {
    static const std::string none;
    return InRange(level, "GetLevelTrinkletName") ? levels[static_cast<std::size_t>(level)].header.trinkletName : none;
}

// A sprite set in the scene wins over the character's picture. Unlike the other getters, this one
// gives null for a bad number without logging.
std::shared_ptr<engine::Sprite> LevelsController::GetLevelTrinkletSprite(int level) const {
    if (level < 0) return nullptr;
    const auto slot = static_cast<std::size_t>(level);
    if (slot < levelTrinkletSprites.size() && levelTrinkletSprites[slot]) return levelTrinkletSprites[slot];
    // Sixty levels' pictures are more than a start-up should wait for: each is
    // read when a page first shows it.
    if (slot >= levels.size() || levels[slot].header.trinkletName.empty()) return nullptr;
    return PictureOf(levels[slot].header.trinkletName);
}

std::vector<LevelFile> LoadLevelFilesFromContent(const std::string& folder) {
    std::vector<LevelFile> files;
    for (const engine::FolderEntry& entry : engine::Resources::ListFolder(folder)) {
        // The length test comes first because a name under four characters would make the substr
        // start wrap around. The match is case-sensitive, so "01.txt" is taken and "01.TXT" is
        // skipped.
        if (entry.isFolder || entry.name.size() < 4 || entry.name.substr(entry.name.size() - 4) != ".txt") continue;
        std::optional<std::string> text = engine::Resources::LoadText(entry.path);
        if (!text) continue;  // Resources logged why
        files.push_back({entry.name, std::move(*text)});
    }
    if (files.empty()) engine::Log::Error("No level files found in the content folder '" + folder + "'");
    return files;
}
