#pragma once
// One lane of the level builder: its kind, its ten tile tokens and how they
// show, the text it exports as a level line, and the presets it saves and
// loads. Its tiles and its two buttons are the objects a tap reaches.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/state/levels/SegmentType.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
}

class LevelBuilderSegment : public engine::Component {
public:
    static constexpr int TileCount = 10;

    // Settings of the lane template.
    SegmentType type = SegmentType::Pavement;
    std::array<engine::Ref<engine::MeshRenderer>, TileCount> renderers;
    // Where each tile's model stands.
    std::array<engine::Ref<engine::GameObject>, TileCount> modelHolders;
    // The tile's colour per token.
    std::map<std::string, engine::MaterialPtr> tileMaterials;
    // The lane's ground, coloured by its kind.
    engine::Ref<engine::MeshRenderer> ground;
    std::map<SegmentType, engine::MaterialPtr> groundMaterials;

    std::array<std::string, TileCount> tiles;
    int currentCycleIndex = 0;
    // Written for river lanes: 0 "Water", -1 "WaterL", +1 "WaterR".
    int direction = 0;

    LevelBuilderSegment();

    void SetTile(int index, const std::string& tileType);
    void RefreshSegment();
    SegmentType GetSegmentType() const { return type; }
    std::string ExportSegment() const;
    void LoadFromString(const std::string& loadString);
    // The path written, or empty.
    std::string SaveSegmentToFile();
    void CycleToNextPreset();

private:
    std::array<std::string, TileCount> shownModels_;
    std::array<engine::Ref<engine::GameObject>, TileCount> models_;
};

// One tile of a builder lane: a tap turns it to the next token.
class LevelBuilderTile : public engine::Component {
public:
    engine::Ref<LevelBuilderSegment> parentSegment;
    int tileIndex = 0;
    std::string tileType = "EMP";

    void RotateTile();
};

// A button on a builder lane: "Save" keeps the lane as a preset, "Cycle" loads the next preset.
class LevelBuilderButtonTile : public engine::Component {
public:
    engine::Ref<LevelBuilderSegment> parentSegment;
    std::string buttonTag;

    void ButtonTapped();
};
