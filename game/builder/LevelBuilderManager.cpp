/*
 * Keeps the stack of lanes and joins their text into a level file. AddSegment places a lane at the
 * z equal to the current count and RemoveLastSegment takes from the end, so list order and
 * position along z agree. ExportLevel puts the header first, asks the lanes for their lines in
 * that order and passes the result to BuilderFiles. Outcomes go to the player through SetStatus,
 * which the lanes and tiles call as well.
 */
#include "game/builder/LevelBuilderManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/builder/BuilderFiles.h"
#include "game/builder/LevelBuilderSegment.h"
#include "game/services/Instance.h"

namespace {
using Slot = Tavrin::SceneInstance<LevelBuilderManager>;
}

LevelBuilderManager* LevelBuilderManager::Instance() { return Slot::Get(); }

void LevelBuilderManager::OnDestroy() { Slot::Forget(this); }

void LevelBuilderManager::AddSegment(int type) {
    // Pointing at the field keeps two cases apart: an unknown code returns quietly, while a known
    // code whose template was never set is logged.
    const engine::TemplatePtr* prefab = nullptr;
    switch (type) {
    case 0: prefab = &pavementPrefab; break;
    case 1: prefab = &riverPrefab; break;
    case 2: prefab = &streetPrefab; break;
    case 3: prefab = &streetPawletsPrefab; break;
    case 4: prefab = &trainPrefab; break;
    case 5: prefab = &grassPrefab; break;
    case 6: prefab = &grassPawletsPrefab; break;
    default: return;
    }
    if (!*prefab) {
        engine::Log::Error("Level builder: no lane template for code " + std::to_string(type));
        return;
    }
    // With three lanes present the new one goes to z 3. The status below counts after adding and
    // so calls it lane 4.
    const engine::Vec3 at{0, 0, static_cast<float>(segments.size())};
    engine::GameObject& lane = engine::Instantiate(**prefab, at, engine::Quat(1, 0, 0, 0));
    auto* segment = lane.GetComponent<LevelBuilderSegment>();
    if (!segment) {
        engine::Log::Error("Level builder: the lane template for code " + std::to_string(type) + " has no builder lane");
        // A lane that never enters the list could not be removed by RemoveLastSegment, so it must
        // not stay in the scene.
        engine::Destroy(lane);
        return;
    }
    segments.emplace_back(segment);
    SetStatus("Lane " + std::to_string(segments.size()) + " added: " + segment->ExportSegment());
}

void LevelBuilderManager::RemoveLastSegment() {
    if (segments.empty()) return;
    // Copied before pop_back destroys the list's own entry. The reference may be empty if the lane
    // is already gone; the entry is dropped all the same.
    const engine::Ref<LevelBuilderSegment> last = segments.back();
    segments.pop_back();
    if (last) engine::Destroy(last->gameObject());
    SetStatus(std::to_string(segments.size()) + " lanes");
}

std::string LevelBuilderManager::ExportLevel() {
    // Cleaned before the empty test, so a header made of nothing but control characters is refused
    // too. A missing field counts as an empty header.
    const std::string header = inputField ? BuilderFiles::CleanLine(inputField->text()) : std::string();
    std::string result;
    if (header.empty()) {
        result = NoHeaderMessage;
        SetStatus("Type the header first (character name, a, b), then export");
    } else {
        result = header;
        // The line break goes before each lane, so the text ends without one: header "H" and two
        // streets give three lines.
        for (const engine::Ref<LevelBuilderSegment>& segment : segments)
            if (segment) result += "\n" + segment->ExportSegment();
        const auto path =
            BuilderFiles::WriteNumbered(engine::Application::persistentDataPath(), BuilderFiles::Levels, result);
        if (path) {
            engine::Log::Info("SAVE LEVEL AS: " + path->string());
            // Set after a successful write alone, so a failed export leaves the previous path in
            // place.
            lastExportPath_ = path->string();
            SetStatus("Exported " + std::to_string(segments.size()) + " lanes to " + lastExportPath_);
        } else {
            SetStatus("Export failed: nothing was written (see the log)");
        }
    }
    engine::Log::Info(result);
    return result;
}

std::vector<std::string> LevelBuilderManager::GetPavementPresets() const {
    std::vector<std::string> presets = shippedPresets;
    // ReadAll returns its own list, which lives until the loop ends, so the strings can be moved
    // out instead of copied.
    for (std::string& saved : BuilderFiles::ReadAll(BuilderFiles::KindFolder(BuilderFiles::Segments)))
        presets.push_back(std::move(saved));
    return presets;
}

// The text is kept even when the scene has no text element, so status() still answers.
void LevelBuilderManager::SetStatus(const std::string& text) {
    status_ = text;
    if (statusText) statusText->SetText(text);
}
