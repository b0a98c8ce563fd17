#pragma once
// The level builder's scene manager: the stack of lanes, lane 0 first, the
// header field, and the export of the whole level as a level file.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace engine {
class InputField;
class Text;
}
class LevelBuilderSegment;

class LevelBuilderManager : public engine::Component {
public:
    static constexpr const char* NoHeaderMessage = "DO NOT EXPORT WITHOUT LEVEL GOAL TEXT";

    // The builder scene's manager, found in the scene on first use.
    static LevelBuilderManager* Instance();

    // Scene settings: one lane template per kind.
    engine::TemplatePtr pavementPrefab, riverPrefab, streetPrefab, streetPawletsPrefab, trainPrefab, grassPrefab,
        grassPawletsPrefab;
    engine::Ref<engine::InputField> inputField;
    // Shows what the last action did (the file an export wrote).
    engine::Ref<engine::Text> statusText;
    // Presets shipped with the game, offered before the ones saved in the builder's folder.
    std::vector<std::string> shippedPresets;

    std::vector<engine::Ref<LevelBuilderSegment>> segments;

    // Lane codes: 0 pavement, 1 river, 2 street, 3 street with Pawlets, 4 train,
    // 5 grass, 6 grass with Pawlets; any other code does nothing.
    void AddSegment(int type);
    void RemoveLastSegment();
    // The level text (or the message when the header is empty), also logged;
    // the level goes to the next numbered file of "builder/Levels/".
    std::string ExportLevel();
    // The shipped presets, then every saved one (re-read on each call).
    std::vector<std::string> GetPavementPresets() const;

    // The path of the last level written, empty before the first.
    const std::string& lastExportPath() const { return lastExportPath_; }
    void SetStatus(const std::string& text);
    const std::string& status() const { return status_; }

    void OnDestroy() override;

private:
    std::string lastExportPath_;
    std::string status_;
};
