#pragma once
// The level catalogue: every level file read once at start-up and kept as one
// parsed level each (header, perfect steps, presents, lane lines).
#include "engine/core/Component.h"
#include "game/state/levels/LevelFormat.h"

#include <map>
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

    // Below the content folder: the rendered picture of each character, <model>.png.
    static constexpr const char* PictureFolder = "characters/Pictures/";

    // Scene settings. A level without a sprite here gets its character's picture
    // from PictureFolder, read the first time the level's sprite is asked for.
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

    // The sprite of a character's picture (one per character, shared by its
    // levels), or null with one warning when the character has no picture.
    std::shared_ptr<engine::Sprite> LoadTrinkletPicture(const std::string& modelName);

private:
    bool InRange(int level, const char* operation) const;
    std::shared_ptr<engine::Sprite> PictureOf(const std::string& modelName) const;

    std::vector<LevelFormat::Level> levels;
    // Pictures read so far, by character (null for one without a picture).
    mutable std::map<std::string, std::shared_ptr<engine::Sprite>> pictures_;
};

// The level files shipped in the content folder's "levels/", in file-name order.
std::vector<LevelFile> LoadLevelFilesFromContent(const std::string& folder = "levels");
