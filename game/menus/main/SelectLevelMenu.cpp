/*
 * Spreads the levels over a fixed set of buttons in two modes, groups or single levels, with
 * categories naming the mode and minLevel the first level covered. ResetButtons gives each button
 * its first level and count, and a press comes back through LevelButton to LevelButtonPressed,
 * which opens the group or starts the level. A change of mode sets both fields first and then
 * calls ReEnter, which refills the buttons from them. Levels count from zero inside and from one
 * on the buttons.
 */
#include "game/menus/main/SelectLevelMenu.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/menus/main/MenuManager.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"

#include <algorithm>
#include <string>

// ---- one button ----

void LevelButton::ConfigureButton(SelectLevelMenu& host, int level, int levelCount) {
    // Configuring repeats on each refill, so the click listener is added only the first time; a
    // second one would turn one click into two presses.
    if (!bound_) {
        bound_ = true;
        if (!button) button = gameObject().GetComponent<engine::Button>();
        if (!localize) localize = gameObject().GetComponentInChildren<engine::LocalizedText>(true);
        if (button) button->onClick.AddListener(this, [this] { ButtonPressed(); });
    }
    host_ = &host;
    level_ = level;
    levelCount_ = levelCount;

    const MasterController* master = MasterController::Instance();
    const LevelsController* levels = LevelsController::Instance();
    if (trinkletImage) {
        trinkletImage->sprite = levels ? levels->GetLevelTrinkletSprite(level) : nullptr;
        // No picture for this level's collectible: no blank tile either.
        trinkletImage->gameObject().SetActive(trinkletImage->sprite != nullptr);
    }
    const int complete = master ? master->LevelsComplete() : 0;
    // With 10 levels complete, the button starting at level 10 is open and the one starting at 20
    // is locked. A group opens as soon as its first level can be played.
    locked_ = complete < level;
    if (button) button->interactable = !locked_;
    if (background) background->color = locked_ ? lockedTint : openTint;
    if (lockImage) lockImage->SetActive(locked_);
    // A locked group's collectible shows greyed with the key.
    if (trinkletImage) trinkletImage->color = locked_ ? lockedTint : engine::Vec4(1, 1, 1, 1);
    if (localize) {
        localize->gameObject().SetActive(!locked_);
        localize->SetParameter("NUMBER", std::to_string(level + 1));
        if (levelCount > 1) {
            // The last level's index is level + levelCount - 1, shown one higher: a group of ten
            // from level 10 reads 11 to 20.
            localize->SetParameter("NUMBER_MAX", std::to_string(level + levelCount));
            localize->SetTerm("Any/NumberRange");
        } else {
            localize->SetTerm("Any/Number");
        }
    }
    const int perfect = master ? master->GetLevelsPerfectCount(level, levelCount) : 0;
    if (perfectStepsImage) perfectStepsImage->SetActive(perfect >= levelCount);
    // For ten levels from level 10, complete must reach 20. The two stars test perfect in opposite
    // ways, so they never show together.
    if (perfectStepsLockedImage) perfectStepsLockedImage->SetActive(complete >= level + levelCount && perfect < levelCount);
}

void LevelButton::ButtonPressed() {
    if (host_) host_->LevelButtonPressed(level_);
}

// ---- the grid ----

int SelectLevelMenu::GroupStart(int level) {
    // Level 17 gives 10. From 50 on, 57 gives 50 + 5 * (7 / 5) = 55, as the integer division drops
    // the rest.
    if (level < kGroupsFrom) return level - level % 10;
    return kGroupsFrom + 5 * ((level - kGroupsFrom) / 5);
}

int SelectLevelMenu::GetCategoryCount(bool categories, int minLevel) {
    if (!categories) return 1;
    return minLevel < kGroupsFrom ? 10 : 5;
}

void SelectLevelMenu::OnEnable() {
    categories = true;
    minLevel = 0;
    ResetButtons();
}

void SelectLevelMenu::ResetButtons() {
    const LevelsController* levels = LevelsController::Instance();
    const int levelCount = levels ? levels->LevelCount() : 0;
    // The last group stops at the last level when the catalogue ends inside one.
    const int count = categories ? levelCount
                                 : std::min(GetCategoryCount(true, minLevel), std::max(0, levelCount - minLevel));
    // s counts levels, not buttons: it advances by the size of each group, or by 1 in level mode.
    // With 63 levels the groups start at 0, 10, 20, 30, 40, 50, 55 and 60, and the last holds 3.
    int s = 0;
    for (const auto& button : levelButtons) {
        if (!button) continue;
        const bool shown = s < count;
        if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
        if (!shown) continue;
        const int n = categories ? std::min(GetCategoryCount(true, minLevel + s), count - s) : 1;
        button->ConfigureButton(*this, minLevel + s, n);
        s += n;
    }
}

void SelectLevelMenu::LevelButtonPressed(int level) {
    MenuManager* menu = MenuManager::Instance();
    // A press while the manager is leaving or switching is dropped, so it can neither start a
    // level nor change the grid.
    if (menu && (menu->leaving() || menu->switching())) return;
    if (!categories) {
        if (menu) menu->StartLevelByNumber(level);
        return;
    }
    categories = false;
    minLevel = level;
    ReEnter();
}

void SelectLevelMenu::BackButtonPressed() {
    if (categories) {
        if (MenuManager* menu = MenuManager::Instance()) menu->ShowMainMenu();
        return;
    }
    categories = true;
    minLevel = 0;
    ReEnter();
}

void SelectLevelMenu::ReEnter() {
    // The buttons leave and come back; they change while they are away.
    if (auto* look = gameObject().GetComponent<engine::Animator>()) look->SetTrigger("ReEnter");
    ResetButtons();
}

LevelButton* SelectLevelMenu::FirstPlayableButton() const {
    for (const auto& button : levelButtons)
        if (button && button->gameObject().activeSelf() && button->button && button->button->interactable)
            return button.get();
    return nullptr;
}
