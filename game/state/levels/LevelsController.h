#pragma once
// The level catalogue: every level file read once at start-up, with each
// level's lines, perfect step count and end-lane character.
#include "engine/core/Component.h"
#include "game/state/levels/LevelFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

// A level file as shipped: its name (for messages and ordering) and its text.
struct LevelFile {
    std::string name;
    std::string text;
};

class LevelsController : public engine::Component {
public:
    // Declared with the catalogue for the sprite packer; nothing reads it at run time.
    static constexpr const char* PACKING_TAG = "UI_Trinklet";

    // The master controller's catalogue, or null before it wakes.
    static LevelsController* Instance();

    // Scene settings.
    std::vector<LevelFile> levelFiles;
    std::vector<std::shared_ptr<engine::Sprite>> levelTrinkletSprites;

    void LoadLevels();
    void LoadLevel(const LevelFile& file, int index);
    // The file must be one of levelFiles (matched by name).
    void LoadLevel(const LevelFile& file);
    static std::vector<std::string> SplitLines(const LevelFile& file) { return LevelFormat::SplitLines(file.text); }

    int LevelCount() const { return static_cast<int>(levelFiles.size()); }
    const std::vector<std::string>& GetLevel(int level) const;
    int GetLevelPerfectSteps(int level) const;
    const std::string& GetLevelTrinkletName(int level) const;
    std::shared_ptr<engine::Sprite> GetLevelTrinkletSprite(int level) const;

private:
    bool InRange(int level, const char* operation) const;

    std::vector<std::vector<std::string>> levels;
    std::vector<int> levelPerfectSteps;
    std::vector<std::string> levelTrinkletNames;
};

// The level files shipped in the content folder's "levels/", in file-name order.
std::vector<LevelFile> LoadLevelFilesFromContent(const std::string& folder = "levels");
