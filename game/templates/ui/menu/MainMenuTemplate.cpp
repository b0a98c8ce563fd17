/*
 * Builds the menu canvas with its main, continue and level select pages plus a coin badge, and
 * stores each page in the MenuManager for it to switch between. Build is the way in; the page
 * builders share Key, which joins a picture, an optional icon and label, a click sound and a press
 * action. Presses call straight back into the manager, or into the level menu for its back key.
 * Those actions hold plain references, so both objects must outlive the keys. Only the main page
 * starts visible.
 */
#include "game/templates/ui/menu/MainMenuTemplate.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectOnEnable.h"
#include "engine/ui/Text.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/PanelTransition.h"
#include "game/menus/main/CoinCounter.h"
#include "game/menus/main/MenuManager.h"
#include "game/menus/main/SelectLevelMenu.h"
#include "game/services/audio/TavButtonSound.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

#include <functional>
#include <string>

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace UiBuild;

namespace MainMenuTemplate {

namespace {

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kGreyStar{0.62f, 0.62f, 0.66f, 1};

// The common base of the pages: it fills the canvas and carries the same transition, with an
// offset of 60 units downward.
GameObject& Page(GameObject& canvas, const std::string& name) {
    GameObject& page = Stretch(canvas, name);
    page.AddComponent<PanelTransition>().fromOffset = {0, -60};
    return page;
}

// A rounded key: optional icon on the left, optional term beside it; the press goes to `action`.
GameObject& Key(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 tint,
                const char* icon, const char* term, int fontSize, MenuManager& manager, std::function<void()> action) {
    GameObject& key = Element(parent, name, anchor, position, size);
    Picture(key, UiSprites::Button, tint).raycastTarget = true;
    float textLeft = size.y * 0.2f;
    if (icon) {
        const float iconSize = size.y * 0.6f;
        // Counted from the key's centre when there is a label, or 0 to centre a lone icon. For the
        // 560 by 200 play key the icon is 120 wide and x is 40 + 60 - 280 = -180, so it covers 40
        // to 160 from the left edge.
        const float x = term ? size.y * 0.2f + iconSize / 2 - size.x / 2 : 0;
        Picture(Element(key, "Icon", {0.5f, 0.5f}, {x, size.y * 0.04f}, {iconSize, iconSize}), icon);
        // Leaves a gap of a tenth of the height after the icon: on that same play key the text
        // starts at 180, and the width below comes to 560 - 180 - 40 = 340.
        textLeft = size.y * 0.3f + iconSize;
    }
    if (term) {
        const float width = size.x - textLeft - size.y * 0.2f;
        engine::Text& label = Label(key, "Label", {0, 0.5f}, {textLeft + width / 2 - size.x / 2 + size.x / 2, size.y * 0.04f},
                                    {width, size.y}, fontSize, kWhite);
        Outline(label, kInk, 3);
        engine::LocalizedText::Bind(label, term);
        // Label places by its anchor's pivot: keep it centred in the space beside the icon.
        auto& rect = engine::RectTransform::Of(label.gameObject());
        rect.anchorMin = rect.anchorMax = {0, 0.5f};
        rect.pivot = {0, 0.5f};
        rect.anchoredPosition = {textLeft, size.y * 0.04f};
    }
    auto& button = key.AddComponent<engine::Button>();
    key.AddComponent<Tavrin::TavButtonSound>();
    // The manager is passed as the listener's owner, not the key, because the main page's actions
    // use the manager by reference.
    button.onClick.AddListener(&manager, std::move(action));
    return key;
}

// Hangs from the canvas and not from a page, so it stays in view while the pages change.
void CoinBadge(GameObject& canvas) {
    GameObject& badge = Element(canvas, "CoinCounter", {1, 1}, {-36, -36}, {300, 120});
    Picture(badge, UiSprites::Pill, {1, 1, 1, 0.94f});
    Picture(Element(badge, "Icon", {0, 0.5f}, {14, 4}, {100, 100}), UiSprites::Coin);
    engine::Text& number = Label(badge, "CoinText", {1, 0.5f}, {-26, 0}, {160, 120}, 64, kInk, "0");
    badge.AddComponent<CoinCounter>().text = &number;
}

GameObject& MainPage(GameObject& canvas, MenuManager& m) {
    GameObject& page = Page(canvas, "MainMenu");
    engine::Text& title = Label(page, "Title", {0.5f, 1}, {0, -150}, {1500, 220}, 150, kSun, "Trinklets Hop");
    Outline(title, kInk, 8);
    GameObject& play = Key(page, "PlayButton", {0.5f, 0.5f}, {0, 60}, {560, 200}, kGreen, UiSprites::Play, "Any/Play",
                           84, m, [&m] { m.PlayButtonPressed(); });
    Key(page, "EndlessButton", {0.5f, 0.5f}, {0, -150}, {560, 150}, kSky, UiSprites::Steps, "Any/EndlessMode", 52, m,
        [&m] { m.EndlessPressed(); });
    Key(page, "LevelSelectButton", {0.5f, 0.5f}, {0, -320}, {560, 150}, kViolet, UiSprites::Star, "Any/SelectLevel", 52,
        m, [&m] { m.ShowLevelSelect(); });
    Key(page, "CharactersButton", {0, 0}, {60, 60}, {190, 190}, kCoral, UiSprites::Star, nullptr, 0, m,
        [&m] { m.ShowCharacterSelectMenu(); });
    // The manager keeps this key's address, so it can reach the key later without searching the
    // page for it.
    m.characterUnlockButton = &Key(page, "CharacterUnlockButton", {0, 0}, {280, 60}, {190, 190}, kSun,
                                   UiSprites::Present, nullptr, 0, m, [&m] { m.ShowCharacterUnlockMenu(); });
    Key(page, "SettingsButton", {1, 0}, {-60, 60}, {380, 130}, kViolet, nullptr, "Settings/SettingsTitle", 48, m,
        [&m] { m.SettingsPressed(); });
    page.AddComponent<engine::SelectOnEnable>().target = &play;
    return page;
}

GameObject& ContinuePage(GameObject& canvas, MenuManager& m) {
    GameObject& page = Page(canvas, "ContinueMenu");
    // The star stands on the top edge, the message below it, the key inside the bottom edge.
    GameObject& panel = Element(page, "Panel", {0.5f, 0.5f}, {0, 20}, {1100, 600});
    Picture(panel, UiSprites::Panel, kCream);
    Picture(Element(panel, "Star", {0.5f, 1}, {0, 60}, {220, 220}), UiSprites::Star);
    // Heights from the panel's centre: the star covers 140 to 360, this message -40 to 140, and
    // the key -240 to -60. A taller message would run into the star or the key.
    engine::Text& message = Label(panel, "Message", {0.5f, 0.5f}, {0, 50}, {960, 180}, 76, kInk);
    engine::LocalizedText::Bind(message, "Any/LevelsComingSoon");
    GameObject& go = Key(panel, "ContinueButton", {0.5f, 0}, {0, 60}, {520, 180}, kGreen, UiSprites::Play,
                         "Any/Continue", 68, m, [&m] { m.ShowLevelSelect(); });
    page.AddComponent<engine::SelectOnEnable>().target = &go;
    page.SetActive(false);
    return page;
}

SelectLevelMenu& LevelSelectPage(GameObject& canvas, MenuManager& m) {
    GameObject& page = Page(canvas, "SelectLevelMenu");
    page.SetActive(false);  // before the menu is added: it configures its buttons each time it shows
    engine::Text& title = Label(page, "Title", {0.5f, 1}, {0, -60}, {1400, 150}, 100, kSun);
    Outline(title, kInk, 6);
    engine::LocalizedText::Bind(title, "Any/SelectLevel");
    {
        // Between the back key and the coin counter, shrinking to fit on a narrow screen.
        constexpr float left = 230, right = 356;
        auto& rect = engine::RectTransform::Of(title.gameObject());
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        // With the anchors stretched across the page, the size is what is added to the page's
        // width. The back key ends at 210 and the coin badge begins 336 from the right, so each
        // side keeps a 20 unit gap. At 1920 wide the title gets 1334 units, centred 63 left of the
        // middle.
        rect.anchoredPosition = {(left - right) / 2, -60};
        rect.sizeDelta = {-(left + right), 150};
    }
    auto& menu = page.AddComponent<SelectLevelMenu>();
    // Goes through the level menu's own back handler, not directly to the manager as the other
    // keys do.
    GameObject& back = Key(page, "BackButton", {0, 1}, {40, -40}, {170, 150}, kCoral, UiSprites::Play, nullptr, 0, m,
                           [&menu] { menu.BackButtonPressed(); });
    back.transform().Find("Icon")->SetLocalScale({-1, 1, 1});  // the play arrow, pointing back

    // Room for five columns of 236 and four rows of 190, the cell size used below.
    GameObject& grid = Element(page, "Grid", {0.5f, 0.5f}, {0, -60}, {1180, 760});
    constexpr int kColumns = 5;
    const Vec2 cell{236, 190};
    for (int i = 0; i < kLevelButtons; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        // Columns are centred on the grid and rows run downward from 285, which is one and a half
        // cells above the middle. Button 0 lands at {-472, 285} and button 7, in row 1 and column
        // 2, at {0, 95}. Keys are 20 smaller than their cell, which leaves the gaps.
        const Vec2 at{(column - (kColumns - 1) / 2.0f) * cell.x, 285 - row * cell.y};
        GameObject& key = Element(grid, "LevelButton" + std::to_string(i), {0.5f, 0.5f}, at, {216, 170});
        engine::Image& face = Picture(key, UiSprites::Button, kSky);
        face.raycastTarget = true;
        auto& level = key.AddComponent<LevelButton>();
        level.background = &face;
        level.openTint = kSky;
        level.trinkletImage = &Picture(Element(key, "Trinklet", {0, 0.5f}, {8, 8}, {104, 104}), UiSprites::Disc);
        engine::Text& number = Label(key, "Number", {0.5f, 0.5f}, {26, 14}, {170, 90}, 50, kWhite);
        Outline(number, kInk, 3);
        level.localize = &engine::LocalizedText::Bind(number, "Any/Number");
        // The gold and grey stars share one corner and both start active; LevelButton holds both
        // so it can choose which one shows.
        GameObject& star = Element(key, "PerfectStar", {1, 1}, {12, 12}, {76, 76});
        Picture(star, UiSprites::Star);
        level.perfectStepsImage = &star;
        GameObject& grey = Element(key, "CompleteStar", {1, 1}, {12, 12}, {76, 76});
        Picture(grey, UiSprites::Star, kGreyStar);
        level.perfectStepsLockedImage = &grey;
        GameObject& lock = Element(key, "Lock", {0.5f, 0.5f}, {0, 10}, {104, 104});
        Picture(lock, UiSprites::Lock);
        lock.SetActive(false);
        level.lockImage = &lock;
        level.button = &key.AddComponent<engine::Button>();
        // The locked look is the grey face and the padlock, not a faded key.
        level.button->colors.disabledColor = kWhite;
        key.AddComponent<Tavrin::TavButtonSound>();
        // Added in loop order, so a button's index in the list matches its place in the grid and
        // the number in its name.
        menu.levelButtons.push_back(&level);
        // Only the first key becomes the page's selection target, so the component is added once
        // and not for each level.
        if (i == 0) page.AddComponent<engine::SelectOnEnable>().target = &key;
    }
    return menu;
}

} // namespace

// The manager's three page pointers are set by the time this returns, and the returned canvas is
// the parent of all the pages.
GameObject& Build(MenuManager& manager) {
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& canvasObject = GameObject::Create("MenuCanvas");
    // The positions and sizes in the page builders are in units of this 1920 by 1080 layout, not
    // in screen pixels.
    canvasObject.AddComponent<engine::Canvas>().referenceResolution = {1920, 1080};
    engine::RectTransform::Of(canvasObject);
    canvasObject.AddComponent<ScreenShapeFit>();

    manager.mainMenu = &MainPage(canvasObject, manager);
    manager.continueMenu = &ContinuePage(canvasObject, manager);
    manager.levelSelectMenu = &LevelSelectPage(canvasObject, manager);
    CoinBadge(canvasObject);
    return canvasObject;
}

} // namespace MainMenuTemplate
