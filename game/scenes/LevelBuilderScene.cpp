/*
 * Builds the level builder's scene in code: camera, sun, event system, canvas,
 * LevelBuilderManager, then one of two widget layouts. Build picks the layout from the screen size
 * at the moment it runs, so a later rotation does not rearrange anything by itself. The small
 * helpers create the widgets, and Build joins the clicks to the manager's methods. The manager has
 * to be created before the widgets, because the listeners hold a pointer to it and both layouts
 * hand it their header field and status text.
 */
#include "game/scenes/LevelBuilderScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/builder/BuilderLaneTemplates.h"
#include "game/builder/BuilderTouch.h"
#include "game/builder/LevelBuilderManager.h"
#include "game/state/levels/LevelFormat.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

#include <algorithm>

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace UiBuild;

namespace LevelBuilderScene {

namespace {

constexpr Vec4 kWhite{1, 1, 1, 1};
// The alpha of 0.82 lets a little of the lanes show through the panels.
constexpr Vec4 kShade{0.10f, 0.08f, 0.22f, 0.82f};
constexpr Vec4 kGrey{0.55f, 0.56f, 0.62f, 1};
// The order here is the order of the preset list: the lines of the first file come before those of
// the second.
constexpr const char* kPresetFiles[] = {"presets/PavementTilePresets.txt", "presets/GrassTilePresets.txt",
                                        "presets/LillieTilePresets.txt"};

// One lane button: the object's name, the word on it, the number handed to
// LevelBuilderManager::AddSegment and the button's tint.
struct LaneKey {
    const char* name;
    const char* word;
    int code;
    Vec4 tint;
};
// Table order only decides where a button stands; the lane added depends on code, which is why the
// codes need not run in sequence. The portrait grid has room for exactly these seven, since its
// eighth cell holds the remove button, so an added row needs a new place for that button.
const LaneKey kLaneKeys[] = {
    {"AddPavementButton", "Pavement", 0, {0.78f, 0.78f, 0.82f, 1}},
    {"AddGrassButton", "Grass", 5, {0.50f, 0.82f, 0.38f, 1}},
    {"AddGrassPawletsButton", "Grass + Pawlets", 6, {0.64f, 0.90f, 0.64f, 1}},
    {"AddRiverButton", "River", 1, {0.40f, 0.66f, 1.0f, 1}},
    {"AddStreetButton", "Street", 2, {0.62f, 0.62f, 0.68f, 1}},
    {"AddStreetPawletsButton", "Street + Pawlets", 3, {0.74f, 0.60f, 0.76f, 1}},
    {"AddTrainButton", "Train", 4, {0.80f, 0.62f, 0.46f, 1}},
};

// The shipped endless presets, one per line, as the cycle offers them first.
std::vector<std::string> ShippedPresets() {
    // Gathers the lines of all the preset files into one list. A file that cannot be loaded is
    // skipped without stopping the others, so the result may be short or even empty.
    std::vector<std::string> presets;
    for (const char* path : kPresetFiles)
        if (const auto text = engine::Resources::LoadText(path))
            for (std::string& line : LevelFormat::SplitLines(*text)) presets.push_back(std::move(line));
    return presets;
}

// Puts a button together from a tinted picture and a centred label, and returns it with no
// listener, so the caller must attach one. The label is 16 narrower and 8 lower than the button to
// keep words off its edge: a 230 x 50 button has a 214 x 42 label.
engine::Button& Key(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, Vec4 tint,
                    const std::string& word, int fontSize) {
    GameObject& key = Element(parent, name, anchor, at, size);
    Picture(key, UiSprites::Button, tint).raycastTarget = true;
    Label(key, "Label", {0.5f, 0.5f}, {0, 2}, size - Vec2(16, 8), fontSize, kInk, word);
    return key.AddComponent<engine::Button>();
}

// A dark backing that takes the pointer, so a press on it never reaches a lane behind.
GameObject& Backing(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& panel = Element(parent, name, anchor, at, size);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = kShade;
    image.raycastTarget = true;
    return panel;
}

// Starts from the shared Label and turns it into plain running text: aligned to the left, with the
// shadow hidden by a zero alpha.
engine::Text& Line(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, int fontSize,
                   Vec4 colour, const std::string& text) {
    engine::Text& line = Label(parent, name, anchor, at, size, fontSize, colour, text);
    line.alignment = engine::TextAnchor::MiddleLeft;
    line.shadowColor = Vec4(0, 0, 0, 0);
    return line;
}

// Creates the pill, then the typed text and the grey hint as its children, and points the input
// field at both. The two texts share one box, 40 narrower than the pill: a field of 760 x 56 gives
// 720 x 50. Build finds the field again by searching the panel, which works because each header
// panel holds a single input field.
engine::InputField& HeaderField(GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& field = Element(parent, "HeaderField", anchor, at, size);
    Picture(field, UiSprites::Pill, kWhite).raycastTarget = true;
    auto& input = field.AddComponent<engine::InputField>();
    input.characterLimit = 120;
    input.textComponent = &Line(field, "Text", {0.5f, 0.5f}, {0, 1}, size - Vec2(40, 6), 24, kInk, "");
    input.placeholder = &Line(field, "Placeholder", {0.5f, 0.5f}, {0, 1}, size - Vec2(40, 6), 22, kGrey,
                              "Header: character, a, b   (e.g. Mintabelle,2,0)");
    return input;
}

const char* kHelp =
    "Tap a tile: next object (river: lily pad)\n"
    "Green block: save the lane as a preset\n"
    "Violet block: load the next preset\n"
    "Hold and drag, or the wheel: scroll";

} // namespace

// Works from the scene inwards: view and light, then canvas, then manager, then the layout for the
// screen's shape. Both layouts must set manager.inputField and manager.statusText, so a change to
// one usually needs its twin in the other.
void Build() {
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    // The cast keeps the fraction (1280 by 720 gives 1.78, not 1), and the height counts as at
    // least 1 so that a zero never divides.
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));

    // The camera looks over the stack from in front of lane 0, leaving room for the buttons' panel.
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.backgroundColor = {0.20f, 0.24f, 0.32f, 1};
    lens.fieldOfView = portrait ? 70 : 50;
    // Lying screens have the lane panel on the left, so the camera stands at a smaller x, which
    // moves the lanes to the right in the picture. At 16:9 (1.78) x is 2.6; at 4:3 (1.33) it is
    // 3.2.
    const Vec3 eye = portrait ? Vec3(4.5f, 15.5f, -7.0f) : Vec3(aspect > 1.5f ? 2.6f : 3.2f, 10.0f, -6.5f);
    // On lying screens the target shares the eye's x, so the view is not turned sideways.
    const Vec3 target = portrait ? Vec3(4.5f, 0, 4.6f) : Vec3(eye.x, 0, 2.6f);
    camera.transform().SetPosition(eye);
    camera.transform().LookAt(target);
    auto& touch = camera.AddComponent<BuilderTouch>();
    (void)touch;

    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>().color = {1.0f, 0.96f, 0.88f};
    sun.transform().LookAt(Vec3(0.45f, -1.0f, 0.6f));

    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& canvasObject = GameObject::Create("BuilderCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The panel sizes below are measured against these numbers: 270 for the lanes and 1010 for the
    // header fill 1280 across, and the portrait panels are 720 wide. Change them together.
    canvas.referenceResolution = portrait ? Vec2(720, 1280) : Vec2(1280, 720);
    canvas.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    engine::RectTransform::Of(canvasObject);

    GameObject& managerObject = GameObject::Create("LevelBuilderManager");
    auto& manager = managerObject.AddComponent<LevelBuilderManager>();
    using BuilderLaneTemplates::For;
    manager.pavementPrefab = For(SegmentType::Pavement);
    manager.riverPrefab = For(SegmentType::River);
    manager.streetPrefab = For(SegmentType::Street);
    manager.streetPawletsPrefab = For(SegmentType::StreetPawlets);
    manager.trainPrefab = For(SegmentType::Train);
    manager.grassPrefab = For(SegmentType::Grass);
    manager.grassPawletsPrefab = For(SegmentType::GrassPawlets);
    manager.shippedPresets = ShippedPresets();
    // The click listeners run long after Build has returned, so they copy this pointer instead of
    // referring to Build's locals.
    LevelBuilderManager* owner = &manager;

    // The outer lambda may capture by reference because it is used only inside Build; the inner
    // one outlives it and therefore keeps its own copies of the pointer and the lane code.
    const auto laneKey = [&](GameObject& parent, const LaneKey& key, Vec2 anchor, Vec2 at, Vec2 size) {
        Key(parent, key.name, anchor, at, size, key.tint, key.word, 22)
            .onClick.AddListener(owner, [owner, code = key.code] { owner->AddSegment(code); });
    };

    if (!portrait) {
        // Lanes on the left, the header and export along the top, the status line at the foot.
        GameObject& side = Backing(canvasObject, "LanePanel", {0, 1}, {0, 0}, {270, 720});
        Line(side, "Title", {0, 1}, {20, -14}, {240, 40}, 28, kWhite, "Level builder");
        Line(side, "AddLabel", {0, 1}, {20, -56}, {240, 30}, 20, kSun, "Add a lane");
        // Seven buttons at steps of 56 run from -92 to -428 and leave y at -484, so the remove
        // button lands at -492, set slightly apart from the lanes.
        float y = -92;
        for (const LaneKey& key : kLaneKeys) {
            laneKey(side, key, {0.5f, 1}, {0, y}, {230, 50});
            y -= 56;
        }
        Key(side, "RemoveLaneButton", {0.5f, 1}, {0, y - 8}, {230, 50}, kCoral, "Remove last lane", 20)
            .onClick.AddListener(owner, [owner] { owner->RemoveLastSegment(); });
        Line(side, "Help", {0.5f, 0}, {0, 14}, {240, 120}, 15, kCream, kHelp);

        GameObject& top = Backing(canvasObject, "HeaderPanel", {1, 1}, {0, 0}, {1010, 76});
        HeaderField(top, {0, 0.5f}, {16, 0}, {760, 56});
        manager.inputField = top.GetComponentInChildren<engine::InputField>();
        Key(top, "ExportButton", {1, 0.5f}, {-14, 0}, {200, 58}, kGreen, "Export level", 24)
            .onClick.AddListener(owner, [owner] { owner->ExportLevel(); });

        GameObject& foot = Backing(canvasObject, "StatusPanel", {1, 0}, {0, 0}, {1010, 46});
        manager.statusText = &Line(foot, "StatusText", {0.5f, 0.5f}, {0, 0}, {980, 40}, 18, kWhite, "");
    } else {
        // Header and export at the top; lanes, help and status in a panel at the foot.
        GameObject& top = Backing(canvasObject, "HeaderPanel", {0.5f, 1}, {0, 0}, {720, 150});
        Line(top, "Title", {0, 1}, {20, -8}, {400, 40}, 28, kWhite, "Level builder");
        HeaderField(top, {0, 0}, {16, 14}, {480, 60});
        manager.inputField = top.GetComponentInChildren<engine::InputField>();
        Key(top, "ExportButton", {1, 0}, {-14, 12}, {200, 64}, kGreen, "Export level", 24)
            .onClick.AddListener(owner, [owner] { owner->ExportLevel(); });

        GameObject& foot = Backing(canvasObject, "LanePanel", {0.5f, 0}, {0, 0}, {720, 330});
        Line(foot, "AddLabel", {0, 1}, {20, -8}, {400, 30}, 20, kSun, "Add a lane");
        int index = 0;
        for (const LaneKey& key : kLaneKeys) {
            // Four cells to a row: the remainder gives the column and the whole-number division
            // gives the row. Index 5 is column 1, row 1, so x = 20 + 172 = 192 and y = -44 - 58 =
            // -102.
            const float x = 20 + static_cast<float>(index % 4) * 172;
            const float y = -44 - static_cast<float>(index / 4) * 58;
            laneKey(foot, key, {0, 1}, {x, y}, {164, 52});
            ++index;
        }
        // Takes column 3 of row 1, the one cell the seven lane buttons leave free.
        Key(foot, "RemoveLaneButton", {0, 1}, {20 + 3 * 172.0f, -44 - 58.0f}, {164, 52}, kCoral, "Remove last", 20)
            .onClick.AddListener(owner, [owner] { owner->RemoveLastSegment(); });
        Line(foot, "Help", {0, 0}, {20, 52}, {680, 100}, 17, kCream, kHelp);
        manager.statusText = &Line(foot, "StatusText", {0, 0}, {20, 8}, {680, 40}, 17, kWhite, "");
    }
    // Stays after both branches, since each of them supplies its own status text.
    manager.SetStatus("Add lanes, tap their tiles, type the header, then export.");
}

// Only stores the builder under the scene's name; nothing is created until the scene is loaded.
void Register() { engine::SceneManager::RegisterScene(Name, [] { Build(); }); }

} // namespace LevelBuilderScene
