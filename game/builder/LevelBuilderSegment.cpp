/*
 * Holds one lane's kind and tile tokens, shows them as materials and models, and turns them into a
 * comma-separated line and back. A tap reaches RotateTile, which goes through SetTile; the Cycle
 * button reaches LoadFromString; both paths end in RefreshSegment, which redraws from `type` and
 * `tiles`. Code that writes those two fields directly has to call RefreshSegment itself.
 * ExportSegment reads the same fields for presets and for whole levels.
 */
#include "game/builder/LevelBuilderSegment.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/builder/BuilderFiles.h"
#include "game/builder/BuilderTokens.h"
#include "game/builder/LevelBuilderManager.h"
#include "game/state/levels/LevelFormat.h"

namespace {

// A model on a builder tile is only a picture: its volumes would stand in
// front of the tile's own and swallow the taps.
void Quieten(engine::GameObject& model) {
    for (engine::Collider* collider : model.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
}

// Direction matters for rivers alone: -1 gives "WaterL", 0 "Water" and 1 "WaterR", while any other
// value gives an empty head.
const char* HeadFor(SegmentType type, int direction) {
    switch (type) {
    case SegmentType::Pavement: return "Pavement";
    case SegmentType::Street: return "Street";
    case SegmentType::StreetPawlets: return "StreetPawlets";
    case SegmentType::River: return direction == 0 ? "Water" : direction == -1 ? "WaterL" : direction == 1 ? "WaterR" : "";
    case SegmentType::Train: return "Train";
    case SegmentType::Grass: return "Grass";
    case SegmentType::GrassPawlets: return "GrassPawlets";
    case SegmentType::NONE: break;
    }
    return "";
}

} // namespace

// Empty strings are not known tokens and would be left out of an export, so a new lane starts with
// "EMP" on every tile.
LevelBuilderSegment::LevelBuilderSegment() { tiles.fill(BuilderTokens::Empty); }

// An index outside the lane, or a lane kind without tiles, is ignored. The token is stored
// unchecked: RefreshSegment and ExportSegment are the ones that pass over unknown tokens.
void LevelBuilderSegment::SetTile(int index, const std::string& tileType) {
    if (!BuilderTokens::TakesTiles(type) || index < 0 || index >= TileCount) return;
    tiles[static_cast<std::size_t>(index)] = tileType;
    RefreshSegment();
}

// May be called at any time, even with parts unset: missing renderers, holders or materials are
// skipped. Materials are set again on each call, but a model is rebuilt only when its tile's token
// has changed.
void LevelBuilderSegment::RefreshSegment() {
    if (ground)
        if (const auto it = groundMaterials.find(type); it != groundMaterials.end()) ground->SetMaterial(it->second);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Streets and tracks keep no tiles: a preset that turned the lane into one shows none.
        const std::string& token = BuilderTokens::TakesTiles(type) ? tiles[i] : std::string(BuilderTokens::Empty);
        if (!BuilderTokens::Known(token)) continue;  // an unknown token leaves the tile as it was
        if (renderers[i]) {
            const auto groundIt = groundMaterials.find(type);
            // Open water shows as water, so the pads stand out.
            const bool bare = !BuilderTokens::TakesTiles(type) || (type == SegmentType::River && token == BuilderTokens::Empty);
            // An "EMP" tile on a river takes the river's own colour, while "LIL" there takes its
            // entry in tileMaterials. A bare tile without a ground material falls back to the
            // token's colour.
            if (bare && groundIt != groundMaterials.end())
                renderers[i]->SetMaterial(groundIt->second);
            else if (const auto it = tileMaterials.find(token); it != tileMaterials.end())
                renderers[i]->SetMaterial(it->second);
        }
        if (shownModels_[i] == token) continue;
        // Recorded before the model is looked up, so a token with no model or no template is not
        // tried again on the next refresh.
        shownModels_[i] = token;
        if (models_[i]) engine::Destroy(models_[i].get());
        // Clearing the reference here matters for the early exits below, which would otherwise
        // leave it naming the destroyed model.
        models_[i].reset();
        const char* path = BuilderTokens::ModelPath(token);
        if (!path || !modelHolders[i]) continue;
        const engine::TemplatePtr model = engine::Resources::FindTemplate(path);
        if (!model) continue;
        engine::GameObject& shown = engine::Instantiate(*model, &modelHolders[i]->transform());
        // Puts the model exactly on its holder, whatever position its template carries.
        shown.transform().SetLocalPosition({0, 0, 0});
        Quieten(shown);
        models_[i] = &shown;
    }
}

// A pavement lane gives "Pavement,EMP,TR1," and so on in tile order, while a street gives just
// "Street". An unknown token is left out entirely, with no empty field in its place.
std::string LevelBuilderSegment::ExportSegment() const {
    std::string line = HeadFor(type, direction);
    if (!BuilderTokens::TakesTiles(type)) return line;
    for (const std::string& token : tiles)
        if (BuilderTokens::Known(token)) line += "," + token;
    return line;
}

void LevelBuilderSegment::LoadFromString(const std::string& loadString) {
    const std::vector<std::string> fields = LevelFormat::SplitFields(loadString);
    // One head and one token per tile are required. Any other number of fields leaves the lane as
    // it was, which also covers an empty string.
    if (fields.size() != TileCount + 1) return;
    const std::string& head = fields[0];
    if (head == "Pavement") type = SegmentType::Pavement;
    else if (head == "Water" || head == "WaterL" || head == "WaterR") type = SegmentType::River;
    else if (head == "Train") type = SegmentType::Train;
    else if (head == "Street") type = SegmentType::Street;
    else if (head == "StreetPawlets") type = SegmentType::StreetPawlets;
    else if (head == "Grass") type = SegmentType::Grass;
    else if (head == "GrassPawlets") type = SegmentType::GrassPawlets;
    // Field 0 is the head, so tile 0 takes field 1. An unrecognised head keeps the lane's current
    // kind, but the tokens are still taken over.
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = fields[i + 1];
    RefreshSegment();
}

// The file lands in the folder GetPavementPresets reads, so the lane is offered as a preset on the
// next cycle. On failure the result is empty and the status stays unchanged; WriteNumbered has
// already logged the reason.
std::string LevelBuilderSegment::SaveSegmentToFile() {
    const std::string line = ExportSegment();
    const auto path = BuilderFiles::WriteNumbered(engine::Application::persistentDataPath(), BuilderFiles::Segments, line);
    if (!path) return {};
    engine::Log::Info("SAVE FILE AS: " + path->string());
    if (LevelBuilderManager* manager = LevelBuilderManager::Instance())
        manager->SetStatus("Saved the lane as preset " + path->string());
    return path->string();
}

void LevelBuilderSegment::CycleToNextPreset() {
    LevelBuilderManager* manager = LevelBuilderManager::Instance();
    // Without a manager the list is empty and the method ends below, leaving the lane alone.
    const std::vector<std::string> presets = manager ? manager->GetPavementPresets() : std::vector<std::string>{};
    engine::Log::Info("Cycling Presets. Total Presets = " + std::to_string(presets.size()));
    if (presets.empty()) return;
    // The index is checked here and not after the increment, because the list is read afresh and
    // may have changed in length. With three presets the index goes 0, 1, 2, then 3, which returns
    // to 0; had a fourth been saved meanwhile, 3 would load it.
    if (currentCycleIndex < 0 || currentCycleIndex >= static_cast<int>(presets.size())) currentCycleIndex = 0;
    engine::Log::Info("Current preset = " + std::to_string(currentCycleIndex));
    LoadFromString(presets[static_cast<std::size_t>(currentCycleIndex)]);
    // A preset file may contain line breaks, which CleanLine drops so the status stays on one
    // line. The number shown counts from 1.
    if (manager)
        manager->SetStatus("Preset " + std::to_string(currentCycleIndex + 1) + " of " + std::to_string(presets.size()) +
                           ": " + BuilderFiles::CleanLine(presets[static_cast<std::size_t>(currentCycleIndex)]));
    currentCycleIndex += 1;
}

void LevelBuilderTile::RotateTile() {
    engine::Log::Info("ROTATE THE TILE");
    if (!parentSegment) return;
    // The lane's token, which a loaded preset may have changed since the last tap.
    if (tileIndex >= 0 && tileIndex < LevelBuilderSegment::TileCount)
        tileType = parentSegment->tiles[static_cast<std::size_t>(tileIndex)];
    // A token outside the lane's cycle comes back unchanged, so such a tap stores what was already
    // there.
    tileType = BuilderTokens::Next(parentSegment->GetSegmentType(), tileType);
    parentSegment->SetTile(tileIndex, tileType);
    LevelBuilderManager* manager = LevelBuilderManager::Instance();
    if (!manager) return;
    // Counts from 1 to match the numbers AddSegment reports; 0 remains when the lane is not in the
    // manager's list.
    int lane = 0;
    for (std::size_t i = 0; i < manager->segments.size(); ++i)
        if (manager->segments[i].get() == parentSegment.get()) lane = static_cast<int>(i) + 1;
    // Reads the token back from the lane instead of using tileType, since SetTile may have refused
    // it.
    manager->SetStatus("Lane " + std::to_string(lane) + ", tile " + std::to_string(tileIndex) + ": " +
                       parentSegment->tiles[static_cast<std::size_t>(tileIndex)]);
}

// A tag other than these two does nothing. The path that saving returns is dropped because
// SaveSegmentToFile reports it through the status itself.
void LevelBuilderButtonTile::ButtonTapped() {
    if (!parentSegment) return;
    if (buttonTag == "Save") parentSegment->SaveSegmentToFile();
    else if (buttonTag == "Cycle") parentSegment->CycleToNextPreset();
}
