#pragma once
// The level select of the main menu: first a grid of level groups (ten levels
// each below level 50, five from there on), then the levels of the chosen
// group. Each button names its levels, shows the group's collectible, a star
// when every level in it is perfect and a grey star when all are complete but
// not all perfect; levels past the next one to play are locked, and look it:
// a grey key with a padlock where the number would be.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class LocalizedText;
} // namespace engine
class SelectLevelMenu;

class LevelButton : public engine::Component {
public:
    engine::Ref<engine::Image> trinkletImage;
    engine::Ref<engine::GameObject> perfectStepsImage;
    engine::Ref<engine::GameObject> perfectStepsLockedImage;
    engine::Ref<engine::LocalizedText> localize;
    engine::Ref<engine::Button> button;
    // The key's face, tinted openTint or lockedTint, and the padlock shown instead of the number.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> lockImage;
    engine::Vec4 openTint{1, 1, 1, 1};
    engine::Vec4 lockedTint{0.62f, 0.64f, 0.70f, 1};

    virtual void ConfigureButton(SelectLevelMenu& host, int level, int levelCount);
    virtual void ButtonPressed();

    int level() const { return level_; }
    int levelCount() const { return levelCount_; }
    bool locked() const { return locked_; }

private:
    engine::Ref<SelectLevelMenu> host_;
    int level_ = 0;
    int levelCount_ = 1;
    bool bound_ = false;
    bool locked_ = false;
};

class SelectLevelMenu : public engine::Component {
public:
    static constexpr int kGroupsFrom = 50;  // below it groups of ten, from it groups of five

    std::vector<engine::Ref<LevelButton>> levelButtons;  // wired by the template, in grid order
    bool categories = true;
    int minLevel = 0;

    // First level of the group holding level i.
    static int GroupStart(int level);
    // How many levels one button covers: 1 in level mode, else 10 below level 50 and 5 from there on.
    static int GetCategoryCount(bool categories, int minLevel);

    void ResetButtons();
    void LevelButtonPressed(int level);
    // Level mode goes back to the groups; group mode leaves for the main page.
    void BackButtonPressed();
    // The first interactable button shown, for the keys and the remote.
    LevelButton* FirstPlayableButton() const;

protected:
    void OnEnable() override;

private:
    void ReEnter();
};
