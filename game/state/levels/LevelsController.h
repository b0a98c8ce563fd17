#pragma once
// The level catalogue: every level file read once at start-up and kept as one
// parsed level each (header, perfect steps, presents, lane lines).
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

    int LevelCount() const { return static_cast<int>(levelFiles.size()); }
    // An empty level (no header, no lanes) when out of range or unreadable.
    const LevelFormat::Level& GetLevel(int level) const;
    int GetLevelPerfectSteps(int level) const;
    const std::string& GetLevelTrinkletName(int level) const;
    std::shared_ptr<engine::Sprite> GetLevelTrinkletSprite(int level) const;

private:
    bool InRange(int level, const char* operation) const;

    std::vector<LevelFormat::Level> levels;
};

// The level files shipped in the content folder's "levels/", in file-name order.
std::vector<LevelFile> LoadLevelFilesFromContent(const std::string& folder = "levels");
