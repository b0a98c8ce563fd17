/*
 * Builds the play screen's canvas in code and connects it to the game manager. BuildPlayHud
 * creates the canvas, runs one builder per panel and collects pointers to the parts in a PlayHud;
 * Wire then copies those pointers into a GameManager and attaches the button presses. The small
 * helpers near the top fix the look and the components shared by the badges, panels and keys.
 * Build order matters: later children draw over earlier ones, the reward panel needs the endless
 * panel to exist, and the panel manager is added last. TutorialHand stands apart and makes its own
 * root object.
 */
#include "game/templates/ui/HudTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectOnEnable.h"
#include "engine/ui/Text.h"
#include "game/menus/BackKeyButton.h"
#include "game/menus/CoinBadge.h"
#include "game/menus/RewardCoinStorm.h"
#include "game/menus/EndlessWinPanel.h"
#include "game/menus/FreeGiftButton.h"
#include "game/menus/PanelTerms.h"
#include "game/menus/RewardPanel.h"
#include "game/menus/GoalPanel.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/PanelTransition.h"
#include "game/menus/TrinkletPortrait.h"
#include "game/menus/WinPanel.h"
#include "game/menus/panels/Panel.h"
#include "game/menus/panels/PanelManager.h"
#include "game/play/GameManager.h"
#include "game/play/TutorialArrows.h"
#include "game/state/master/MasterController.h"
#include "game/services/audio/TavButtonSound.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace UiBuild;

namespace HudTemplates {

namespace {

constexpr Vec4 kBadge{1, 1, 1, 0.94f};
constexpr Vec4 kWhiteText{1, 1, 1, 1};

// A rounded counter at a corner: an icon on its left and the number beside it.
engine::Text& Badge(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    const char* icon, const std::string& textName, engine::Image** background = nullptr) {
    // The layout follows from the height. For a 330 by 128 badge the icon is about 110 wide, the
    // text begins about 125 from the left, and the number gets about 182 of width at font size 71,
    // the fraction being cut off.
    GameObject& badge = Element(parent, name, anchor, position, size);
    engine::Image& pill = Picture(badge, UiSprites::Pill, kBadge);
    // Handed out for a caller that has to recolour the pill later, as the steps badge does.
    if (background) *background = &pill;
    const float iconSize = size.y * 0.86f;
    Picture(Element(badge, "Icon", {0, 0.5f}, {size.y * 0.12f, size.y * 0.03f}, {iconSize, iconSize}), icon);
    const float textLeft = size.y * 0.12f + iconSize;
    engine::Text& number = Label(badge, textName, {1, 0.5f}, {-size.y * 0.18f, 0},
                                 {size.x - textLeft - size.y * 0.18f, size.y}, static_cast<int>(size.y * 0.56f), kInk);
    return number;
}

// A panel of the canvas's stack: the kind decides which others it hides; it
// sounds as it comes up.
::Panel& StackPanel(GameObject& object, PanelShowType kind, bool hideWithAnimation = true) {
    auto& panel = object.AddComponent<::Panel>();
    panel.panelShowType = kind;
    panel.HideWithAnimation = hideWithAnimation;
    panel.appearSound = "UI/PanelOpen";
    return panel;
}

// A panel in the middle of the screen, hidden until the level manager shows it.
// The result panels and the pause menu exclude one another.
GameObject& Panel(GameObject& parent, const std::string& name, Vec2 size, Vec4 tint) {
    // Comes back switched off, so a caller that wants it up from the start has to activate it, as
    // GoalPanelObject does. This function hides the class of the same name inside the namespace,
    // which is why the component is written ::Panel.
    GameObject& panel = Element(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    Picture(panel, UiSprites::Panel, tint);
    panel.AddComponent<engine::CanvasGroup>();
    panel.SetActive(false);
    // Normal is only the starting kind; a caller may change it on the component afterwards.
    StackPanel(panel, PanelShowType::Normal);
    return panel;
}

// A big rounded key with an icon on it (its press is wired by its panel's owner).
GameObject& IconButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 tint,
                       const char* icon) {
    // The icon is sized from the key's height alone, so a wide key keeps a square icon: a 440 by
    // 160 key gets one of 96 by 96.
    GameObject& button = Element(parent, name, anchor, position, size);
    Picture(button, UiSprites::Button, tint).raycastTarget = true;  // the key takes the touch, not its icon
    const float iconSize = size.y * 0.6f;
    Picture(Element(button, "Icon", {0.5f, 0.5f}, {0, size.y * 0.04f}, {iconSize, iconSize}), icon);
    button.AddComponent<engine::Button>();
    button.AddComponent<Tavrin::TavButtonSound>();
    return button;
}

// The panel's main button takes the submit key (Return, Space, a pad's A) while it shows.
engine::Button& MainButton(GameObject& panel, GameObject& button) {
    // The button must already carry an engine::Button, since the result of GetComponent is
    // dereferenced unchecked. The focus component goes on the panel, not the key, so it follows
    // the panel being enabled.
    panel.AddComponent<engine::SelectOnEnable>().target = &button;
    return *button.GetComponent<engine::Button>();
}

GameObject& Glow(GameObject& parent, Vec2 anchor, Vec2 position, float size, Vec4 tint) {
    GameObject& glow = Element(parent, "Glow", anchor, position, {size, size});
    Picture(glow, UiSprites::Glow, tint);
    return glow;
}

// Sets countText, bestText and stepsText in both modes, so code that writes to them needs no test
// for the mode. The one a mode does not use lives under an inactive, zero-sized object.
void Counters(GameObject& inGame, bool endless, PlayHud& hud) {
    const Vec2 badge{330, 128};
    if (endless) {
        hud.countText = &Badge(inGame, "ScoreBadge", {0, 1}, {36, -36}, badge, UiSprites::Steps, "CountText");
        // The x works out as 36 + 330 + 24 = 390, which leaves a gap of 24 after the score badge.
        // The badge is 20 lower in height and starts 10 further down, so the two share a centre
        // line.
        hud.bestText = &Badge(inGame, "BestBadge", {0, 1}, {36 + badge.x + 24, -46}, {280, 108}, UiSprites::Star,
                              "BestText");
        // Until the first hop refreshes them: no rows yet, and the best so far.
        hud.countText->SetText("0");
        const MasterController* master = MasterController::Instance();
        // Reads 0 when there is no MasterController, for example when the scene is built on its
        // own.
        hud.bestText->SetText(std::to_string(master ? master->GetHighestEndlessScore() : 0));
        // Level mode's counter, kept so every reference exists; endless play never shows it.
        GameObject& unused = Element(inGame, "LevelCounters", {0.5f, 0.5f}, {0, 0}, {0, 0});
        unused.SetActive(false);
        hud.stepsText = &Label(unused, "StepsText", {0.5f, 0.5f}, {0, 0}, {10, 10}, 10, kInk);
        return;
    }
    hud.countText = &Badge(inGame, "PresentBadge", {0, 1}, {36, -36}, badge, UiSprites::Present, "CountText");
    engine::Image* stepsBackground = nullptr;
    // Shifted left by the pause button's margin of 36, its width of 150 and a gap of 28, 214 in
    // all. Changing the pause button's size or place means changing this sum as well.
    hud.stepsText = &Badge(inGame, "StepsBadge", {1, 1}, {-36 - 150 - 28, -36}, badge, UiSprites::Steps, "StepsText",
                           &stepsBackground);
    // Badge returns the number, so its parent is the badge object itself; that is where StepsBadge
    // has to sit. The calm colours repeat what Badge drew with, kBadge and kInk, and must stay the
    // same as those or the badge would change its look when it calms down.
    auto& steps = hud.stepsText->transform().parent()->gameObject().AddComponent<StepsBadge>();
    steps.background = stepsBackground;
    steps.calmColour = kBadge;
    steps.calmText = kInk;
    steps.number = hud.stepsText;
    GameObject& unused = Element(inGame, "EndlessCounters", {0.5f, 0.5f}, {0, 0}, {0, 0});
    unused.SetActive(false);
    hud.bestText = &Label(unused, "BestText", {0.5f, 0.5f}, {0, 0}, {10, 10}, 10, kInk);
}

GameObject& PauseButton(GameObject& canvas) {
    // Hangs on the canvas and not on the in-game panel, so switching that panel off does not take
    // the button with it.
    GameObject& button = Element(canvas, "PauseButton", {1, 1}, {-36, -26}, {150, 150});
    Picture(button, UiSprites::RoundButton, kSun).raycastTarget = true;
    Picture(Element(button, "Icon", {0.5f, 0.5f}, {0, 6}, {66, 66}), UiSprites::Pause, kInk);
    button.AddComponent<engine::Button>();
    button.AddComponent<Tavrin::TavButtonSound>();
    return button;
}

GameObject& AlertBubble(GameObject& canvas) {
    GameObject& bubble = Element(canvas, "AlertBubble", {0, 0}, {0, 0}, {300, 188});
    // Places the bubble by a point on its middle line a tenth of the way up, about 19 above the
    // bottom edge of its 188, so it stands over the spot it is put at.
    engine::RectTransform::Of(bubble).pivot = {0.5f, 0.1f};
    Picture(bubble, UiSprites::Bubble);
    Picture(Element(bubble, "Present", {0.5f, 0.5f}, {-48, 20}, {104, 104}), UiSprites::Present);
    engine::Text& mark = Label(bubble, "Mark", {0.5f, 0.5f}, {58, 22}, {80, 120}, 104, kCoral, "!");
    Outline(mark, kWhiteText, 4);
    // The leading :: picks the component class; without it the name would mean this function.
    bubble.AddComponent<::AlertBubble>();
    // The object stays active but has no size, so nothing shows until its scale is raised.
    bubble.transform().SetLocalScale(engine::Vec3(0));
    return bubble;
}

GameObject& GoalPanelObject(GameObject& parent, PlayHud& hud) {
    GameObject& goal = Panel(parent, "GoalPanel", {1100, 800}, kCream);
    // Undoes the hidden start that the Panel helper gives, as this is the one panel seen before
    // play begins.
    goal.SetActive(true);
    // Up from the start; its own "Exit" clip takes it away before play hides it.
    goal.GetComponent<::Panel>()->panelShowType = PanelShowType::EnabledButHidden;
    goal.GetComponent<::Panel>()->HideWithAnimation = false;
    goal.AddComponent<engine::Animator>(GoalPanel::Controller());
    auto& goalPanel = goal.AddComponent<GoalPanel>();

    // The level number on a star that sits on the panel's top edge.
    GameObject& badge = Element(goal, "LevelBadge", {0.5f, 1}, {0, 30}, {220, 220});
    // With the pivot in its centre, the 220 high star sits 30 above the panel's top edge: 140 of
    // it rises above the edge and 80 overlaps the panel.
    engine::RectTransform::Of(badge).pivot = {0.5f, 0.5f};
    Picture(badge, UiSprites::Star);
    hud.levelTitle = &Label(badge, "LevelTitle", {0.5f, 0.5f}, {0, -6}, {160, 110}, 76, kWhiteText);
    Outline(*hud.levelTitle, Vec4(0.85f, 0.45f, 0.05f, 1), 5);

    hud.trinkletName = &Label(goal, "TrinkletName", {0.5f, 1}, {0, -150}, {1000, 100}, 76, kViolet);
    Glow(goal, {0.5f, 0.5f}, {0, 10}, 440, Vec4(0.55f, 0.80f, 1.0f, 0.9f));
    GameObject& picture = Element(goal, "TrinkletImage", {0.5f, 0.5f}, {0, 10}, {340, 340});
    hud.trinkletImage = &picture.AddComponent<engine::Image>();
    // The portrait is only a picture and must not swallow touches.
    hud.trinkletImage->raycastTarget = false;
    picture.AddComponent<TrinkletPortrait>();

    // The presents to find: the present and how many.
    GameObject& row = Element(goal, "Presents", {0.5f, 0}, {0, 150}, {360, 130});
    Picture(row, UiSprites::Pill, Vec4(1.0f, 0.88f, 0.80f, 1));
    Picture(Element(row, "Icon", {0, 0.5f}, {18, 4}, {118, 118}), UiSprites::Present);
    engine::Text& times = Label(row, "Times", {0.5f, 0.5f}, {20, 0}, {60, 100}, 64, kCoral, "\xC3\x97");
    times.shadowOffset = Vec2(0);
    hud.presentCount = &Label(row, "PresentCount", {1, 0.5f}, {-30, 0}, {110, 110}, 80, kCoral);
    // GoalPanel gets the whole row, not just the number, so the icon and the count can be handled
    // as one.
    goalPanel.presentRow = &row;

    // The negative y lets the key hang over the panel's bottom edge. MainButton also makes it the
    // target of the submit key.
    hud.startButton = &MainButton(goal, IconButton(goal, "StartButton", {0.5f, 0}, {0, -70}, {440, 160}, kGreen, UiSprites::Play));
    return goal;
}

// A key with a word on it (the word through its term).
engine::Button& WordButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           Vec4 tint, const char* term, engine::Text** label = nullptr) {
    // The label is sized from the key: a 250 by 120 key gives it 230 by 96 at font size 45. A long
    // translation has to fit that width.
    GameObject& button = Element(parent, name, anchor, position, size);
    Picture(button, UiSprites::Button, tint).raycastTarget = true;
    engine::Text& text = Label(button, "Label", {0.5f, 0.5f}, {0, size.y * 0.04f}, {size.x - 20, size.y * 0.8f},
                               static_cast<int>(size.y * 0.38f), kWhiteText, PanelTerms::Term(term));
    Outline(text, Vec4(0, 0, 0, 0.25f), 3);
    // Optional, for a caller that needs to change the word later.
    if (label) *label = &text;
    engine::Button& key = button.AddComponent<engine::Button>();
    button.AddComponent<Tavrin::TavButtonSound>();
    return key;
}

// The row of ways out along a panel's bottom edge.
constexpr Vec2 kSmallKey{250, 120};

// The three small keys stand 300 apart and are 250 wide, which leaves gaps of 50 and a margin of
// 75 on either side of the 1000 wide panel. A wider key or a fourth one needs new positions.
GameObject& PauseMenuObject(GameObject& parent, PlayHud& hud) {
    GameObject& menu = Panel(parent, "PauseMenu", {1000, 700}, Vec4(0.86f, 0.93f, 1.0f, 1));
    menu.AddComponent<PanelTransition>();
    GameObject& sign = Element(menu, "PausedSign", {0.5f, 1}, {0, -50}, {170, 170});
    Picture(sign, UiSprites::RoundButton, kSun);
    Picture(Element(sign, "Icon", {0.5f, 0.5f}, {0, 8}, {80, 80}), UiSprites::Pause, kInk);
    Label(menu, "Title", {0.5f, 1}, {0, -240}, {800, 90}, 70, kViolet, PanelTerms::Term("Any/Paused"));
    // Resume takes the submit key, so a stray Return or pad press goes back to play instead of
    // restarting or leaving.
    hud.resumeButton =
        &MainButton(menu, IconButton(menu, "ResumeButton", {0.5f, 0.5f}, {0, -75}, {420, 150}, kGreen, UiSprites::Play));
    hud.pauseRestartButton = &WordButton(menu, "PauseRestartButton", {0.5f, 0}, {-300, 40}, kSmallKey, kSky, "Any/Restart");
    hud.pauseSettingsButton = &WordButton(menu, "PauseSettingsButton", {0.5f, 0}, {0, 40}, kSmallKey, kViolet, "Any/Settings");
    hud.pauseMenuButton = &WordButton(menu, "PauseMenuButton", {0.5f, 0}, {300, 40}, kSmallKey, kCoral, "Any/Menu");
    return menu;
}

GameObject& LosePanelObject(GameObject& parent, PlayHud& hud) {
    GameObject& panel = Panel(parent, "LosePanel", {1000, 640}, kCream);
    panel.AddComponent<PanelTransition>();
    engine::Text& title = Label(panel, "Title", {0.5f, 1}, {0, -130}, {900, 150}, 112, kCoral, PanelTerms::Term("End/TryAgain"));
    Outline(title, kWhiteText, 6);
    hud.loseRestartButton = &WordButton(panel, "LoseRestartButton", {0.5f, 0.5f}, {0, -40}, {420, 160}, kGreen, "Any/Restart");
    // The key was made by WordButton and its pointer is already stored, so the returned button is
    // not needed here; the call is for the submit key alone.
    MainButton(panel, hud.loseRestartButton->gameObject());
    hud.loseSettingsButton = &WordButton(panel, "LoseSettingsButton", {0.5f, 0}, {-160, 40}, kSmallKey, kViolet, "Any/Settings");
    hud.loseMenuButton = &WordButton(panel, "LoseMenuButton", {0.5f, 0}, {160, 40}, kSmallKey, kCoral, "Any/Menu");
    // Makes the back key act as this menu button. Wire gives the panel an empty back action, so
    // the stack does nothing with the key itself.
    hud.loseMenuButton->gameObject().AddComponent<BackKeyButton>();
    return panel;
}

GameObject& WinPanelObject(GameObject& parent, PlayHud& hud) {
    GameObject& panel = Panel(parent, "WinPanel", {1100, 760}, kCream);
    auto& pop = panel.AddComponent<PanelTransition>();
    // Starts smaller than the defaults of PanelTransition and takes its own time, so the win
    // arrives as a bigger pop than the pause menu or the losing panel.
    pop.fromScale = 0.3f;
    pop.seconds = 0.45f;
    auto& win = panel.AddComponent<WinPanel>();
    // The star sits on the panel's top edge, in a glow; both only for a perfect finish.
    GameObject& star = Element(panel, "Star", {0.5f, 1}, {0, 0}, {300, 300});
    engine::RectTransform::Of(star).pivot = {0.5f, 0.5f};
    GameObject& glow = Glow(star, {0.5f, 0.5f}, {0, 0}, 520, Vec4(1.0f, 0.9f, 0.5f, 0.9f));
    (void)glow;
    Picture(Element(star, "StarPicture", {0.5f, 0.5f}, {0, 0}, {300, 300}), UiSprites::Star);
    // The glow and the star picture are children of this object, so WinPanel can show or hide them
    // together through one pointer.
    win.star = &star;

    GameObject& normal = Stretch(panel, "Normal");
    engine::Text& title = Label(normal, "Title", {0.5f, 0.5f}, {0, 60}, {1000, 150}, 112, kCoral);
    Outline(title, kWhiteText, 6);
    // WinPanel takes lists here, so more titles or elements can be added without changing it. The
    // title is left empty at this point, unlike the losing panel's, which gets its term straight
    // away.
    win.titleTexts = {&title};
    win.normalElements = {&normal};
    GameObject& final = Element(panel, "FinalBadge", {0.5f, 0.5f}, {0, 180}, {120, 120});
    Picture(final, UiSprites::Coin);
    win.finalLevelElements = {&final};

    GameObject& message = Element(panel, "Message", {0.5f, 0.5f}, {0, 60}, {1000, 380});
    engine::Text& messageText = Label(message, "MessageText", {0.5f, 0.5f}, {0, 0}, {960, 380}, 56, kViolet);
    // The message covers the same part of the panel as the title in "Normal", so the two would
    // overlap if both were showing. It therefore starts switched off.
    message.SetActive(false);
    win.messagePanel = &message;
    win.messageText = &messageText;

    GameObject& next = IconButton(panel, "NextButton", {0.5f, 0}, {0, 190}, {460, 150}, kGreen, UiSprites::Play);
    // Stored in the hud because Wire attaches the press, and that press goes to WinPanel, not to
    // the manager.
    hud.nextButton = &MainButton(panel, next);
    win.playButtonText = &Label(next, "PlayText", {0.5f, 0}, {0, -34}, {440, 50}, 40, kInk);
    hud.winRestartButton = &WordButton(panel, "WinRestartButton", {0.5f, 0}, {-300, 40}, kSmallKey, kSky, "Any/Restart");
    hud.winSettingsButton = &WordButton(panel, "WinSettingsButton", {0.5f, 0}, {0, 40}, kSmallKey, kViolet, "Any/Settings");
    hud.winMenuButton = &WordButton(panel, "WinMenuButton", {0.5f, 0}, {300, 40}, kSmallKey, kCoral, "Any/Menu");
    hud.winMenuButton->gameObject().AddComponent<BackKeyButton>();
    // The same two keys are known twice: the hud's buttons are for wiring their presses, and these
    // objects are for WinPanel, which can switch the keys themselves.
    win.exitButton = &hud.winMenuButton->gameObject();
    win.restartButton = &hud.winRestartButton->gameObject();
    return panel;
}

GameObject& EndlessPanelObject(GameObject& parent, PlayHud& hud) {
    GameObject& panel = Panel(parent, "EndlessWinPanel", {1200, 900}, Vec4(0.86f, 0.93f, 1.0f, 1));
    auto& pop = panel.AddComponent<PanelTransition>();
    pop.fromScale = 0.3f;
    auto& result = panel.AddComponent<EndlessWinPanel>();
    // This title and the next share one place and size, so only one of them may show at a time.
    // EndlessWinPanel is given both, and neither is switched off here.
    GameObject& newBest = Element(panel, "NewBestTitle", {0.5f, 1}, {0, -80}, {1000, 120});
    Outline(Label(newBest, "Text", {0.5f, 0.5f}, {0, 0}, {1000, 120}, 90, kCoral, PanelTerms::Term("End/NewRecord")),
            kWhiteText, 5);
    GameObject& bestTitle = Element(panel, "BestTitle", {0.5f, 1}, {0, -80}, {1000, 120});
    Label(bestTitle, "Text", {0.5f, 0.5f}, {0, 0}, {1000, 120}, 80, kViolet, PanelTerms::Term("End/GameOver"));
    result.newBestScoreTitle = &newBest;
    result.bestScoreTitle = &bestTitle;

    // The score on the left, the character that ran on the right above its name.
    Picture(Element(panel, "Icon", {0.5f, 0.5f}, {-390, 150}, {150, 150}), UiSprites::Steps);
    engine::Text& score = Label(panel, "CurrentScore", {0.5f, 0.5f}, {-120, 150}, {380, 220}, 180, kViolet);
    Outline(score, kWhiteText, 6);
    result.currentScore = &score;
    GameObject& best = Element(panel, "Best", {0.5f, 0.5f}, {-220, -30}, {440, 110});
    Picture(best, UiSprites::Pill, Vec4(1.0f, 0.95f, 0.75f, 1));
    Picture(Element(best, "Icon", {0, 0.5f}, {14, 4}, {96, 96}), UiSprites::Star);
    result.bestScore = &Label(best, "BestScore", {1, 0.5f}, {-24, 0}, {310, 100}, 52, kInk);
    // Kept for the manager's high score reference; the best pill says it.
    hud.highScoreText = result.bestScore.get();
    GameObject& who = Element(panel, "Character", {0.5f, 0.5f}, {230, -30}, {440, 110});
    Picture(who, UiSprites::Pill, Vec4(0.92f, 0.88f, 1.0f, 1));
    result.currentCharacter = &Label(who, "CharacterName", {0.5f, 0.5f}, {0, 0}, {420, 100}, 52, kViolet);
    Glow(panel, {0.5f, 0.5f}, {230, 165}, 360, Vec4(0.80f, 0.70f, 1.0f, 0.8f));
    GameObject& portrait = Element(panel, "CharacterPortrait", {0.5f, 0.5f}, {230, 165}, {270, 270});
    portrait.AddComponent<engine::Image>().raycastTarget = false;
    // The portrait draws into an Image, so the Image is added to the object before it. The raycast
    // flag is off because nothing here is to be pressed.
    result.characterPortrait = &portrait.AddComponent<TrinkletPortrait>();

    // One way to more coins: the advert or the free gift.
    engine::Button& advert = WordButton(panel, "AdWatchButton", {0.5f, 0.5f}, {-230, -170}, {360, 130}, kSun, "Advert/Watch");
    Picture(Element(advert.gameObject(), "Coin", {0, 0.5f}, {10, 0}, {90, 90}), UiSprites::Coin);
    hud.adWatchButton = &advert;
    result.adWatchButton = &advert.gameObject();
    GameObject& gift = Element(panel, "FreeGift", {0.5f, 0.5f}, {-230, -170}, {360, 130});
    auto& giftLogic = gift.AddComponent<FreeGiftButton>();
    engine::Button& claim = WordButton(gift, "FreeGiftButton", {0.5f, 0.5f}, {0, 0}, {360, 130}, kGreen, "FreeGift/Claim");
    Picture(Element(claim.gameObject(), "Present", {0, 0.5f}, {10, 4}, {96, 96}), UiSprites::Present);
    // The component is passed as the listener's owner and captured by reference, so the press
    // belongs to the same object it calls.
    claim.onClick.AddListener(&giftLogic, [&giftLogic] { giftLogic.ClaimGift(); });
    giftLogic.freeGiftButton = &claim;
    // The countdown covers the key while no gift is ready.
    GameObject& countdown = Element(gift, "FreeGiftCountDown", {0.5f, 0.5f}, {0, 0}, {380, 140});
    // At 380 by 140 it reaches past the 360 by 130 key on every side, and it takes the touch, so
    // the key beneath cannot be pressed through it.
    Picture(countdown, UiSprites::Pill, Vec4(0.75f, 0.78f, 0.88f, 1)).raycastTarget = true;
    Label(countdown, "Next", {0.5f, 1}, {0, -8}, {360, 50}, 34, kInk, PanelTerms::Term("FreeGift/Next"));
    giftLogic.countDownText = &Label(countdown, "Time", {0.5f, 0}, {0, 10}, {360, 70}, 54, kInk);
    giftLogic.freeGiftCountDown = &countdown;
    // Points to the holder, so the key and its countdown are shown or hidden as one.
    result.freeGiftButton = &gift;

    // For players who own a character: straight to the carousel or the draw.
    hud.characterSelectButton = &WordButton(panel, "CharacterSelectButton", {0.5f, 0.5f}, {170, -170}, {220, 130}, kViolet, "Any/Characters");
    hud.gatchaButton = &WordButton(panel, "GatchaButton", {0.5f, 0.5f}, {410, -170}, {220, 130}, kCoral, "Any/Gatcha");
    // Reads the two pointers set just above, so it has to stay after them.
    result.ftuButtonsToHide = {&hud.characterSelectButton->gameObject(), &hud.gatchaButton->gameObject()};

    hud.againButton =
        &MainButton(panel, IconButton(panel, "AgainButton", {0.5f, 0}, {0, 50}, {400, 150}, kGreen, UiSprites::Play));
    // The side keys reach in to 255 from the middle and the 400 wide play key reaches out to 200,
    // which leaves 55 free on each side.
    hud.endlessSettingsButton = &WordButton(panel, "EndlessSettingsButton", {0.5f, 0}, {-380, 50}, kSmallKey, kViolet, "Any/Settings");
    hud.endlessMenuButton = &WordButton(panel, "EndlessMenuButton", {0.5f, 0}, {380, 50}, kSmallKey, kCoral, "Any/Menu");
    hud.endlessMenuButton->gameObject().AddComponent<BackKeyButton>();
    return panel;
}

// The coins just won, over everything, and the counter they fly to.
GameObject& RewardPanelObject(GameObject& canvas, GameObject& endlessPanel) {
    // The RewardPanel component sits on this holder, which stays active, while only the background
    // inside it is switched off. Putting the component on the background would switch it off too.
    GameObject& holder = Stretch(canvas, "RewardPanel");
    auto& reward = holder.AddComponent<RewardPanel>();
    GameObject& back = Element(holder, "RewardBackGround", {0.5f, 0.5f}, {0, 0}, {640, 420});
    Picture(back, UiSprites::Panel, kCream).raycastTarget = true;  // nothing under it takes a press meanwhile
    Label(back, "Title", {0.5f, 1}, {0, -70}, {600, 90}, 64, kViolet, PanelTerms::Term("Reward/Title"));
    Picture(Element(back, "Coin", {0.5f, 0.5f}, {-110, -40}, {150, 150}), UiSprites::Coin);
    engine::Text& value = Label(back, "RewardValue", {0.5f, 0.5f}, {80, -40}, {260, 160}, 130, kSun);
    Outline(value, kInk, 5);
    back.SetActive(false);
    // Over the result panel, which stays; the coins run their course whatever the back key says.
    StackPanel(back, PanelShowType::Modal).backAction = [] {};
    reward.backGround = &back;
    reward.rewardValueText = &value;

    // A child of the endless panel and not of the reward holder, so the counter comes and goes
    // with the result it belongs to. This is why the endless panel has to be built first.
    GameObject& counter = Element(endlessPanel, "CoinCounter", {0.5f, 1}, {0, 60}, {260, 110});
    Picture(counter, UiSprites::Pill, kBadge);
    Picture(Element(counter, "Icon", {0, 0.5f}, {12, 2}, {92, 92}), UiSprites::Coin);
    auto& badge = counter.AddComponent<CoinBadge>();
    badge.number = &Label(counter, "Coins", {1, 0.5f}, {-20, 0}, {140, 100}, 60, kInk);
    auto& storm = counter.AddComponent<RewardCoinStorm>();
    // The same sprite as the counter's icon, so the flying coins match the one they land on.
    storm.coinSprite = UiSprites::Get(UiSprites::Coin);
    return holder;
}

// The grown-up's note after an advert: a strip along the top, over every
// panel, that takes no touches.
void AdvertMessage(GameObject& canvas, PlayHud& hud) {
    GameObject& note = Element(canvas, "AdvertMessage", {0.5f, 1}, {0, -40}, {1240, 170});
    Picture(note, UiSprites::Panel, kCream);
    hud.advertMessageText = &Label(note, "Text", {0.5f, 0.5f}, {0, 0}, {1160, 140}, 46, kInk);
    // Off until it is needed; the hud keeps both the strip and its text, so the words can be set
    // before it is shown.
    note.SetActive(false);
    hud.advertMessage = &note;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> InGamePanelController() {
    // Built on the first call and shared by every later one. It is const, so no animator can
    // change it for the others.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("InGamePanel");
        c->AddTrigger("PerfectFade");
        c->AddState("Counting", 1, true);
        c->AddState("PerfectFade", 0.5f);
        engine::AnimatorTransition fade;
        fade.to = "PerfectFade";
        fade.conditions = {engine::AnimatorCondition::Trigger("PerfectFade")};
        // Lets a second trigger start the fade again while the first is still running; without it
        // that trigger would have no effect on the current state.
        fade.canTransitionToSelf = true;
        c->AddTransition(fade);
        // There is no condition on the way back, so the panel returns to "Counting" without anyone
        // setting a trigger.
        c->AddTransition("PerfectFade", "Counting", {}, 1.0f);
        return c;
    }();
    return controller;
}

// Returns plain pointers to objects that belong to the scene, so the PlayHud is valid only as long
// as the scene's canvas is. It does not touch the manager; call Wire afterwards to make the keys
// work.
PlayHud BuildPlayHud(bool endless, bool tv) {
    PlayHud hud;
    // Touches and the submit key reach the buttons through it.
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& canvasObject = GameObject::Create("MainCanvas");
    hud.canvas = &canvasObject.AddComponent<engine::Canvas>();
    hud.canvas->referenceResolution = {1920, 1080};
    engine::RectTransform::Of(canvasObject);
    canvasObject.AddComponent<ScreenShapeFit>();

    // Behind everything else: the bubble stands in the world, under the panels.
    hud.alertBubble = &AlertBubble(canvasObject);

    GameObject& inGame = Stretch(canvasObject, "InGamePanel");
    inGame.AddComponent<engine::Animator>(InGamePanelController());
    inGame.SetActive(false);
    // Beside the pause menu, not instead of it; its clip only fades the steps, so it hides at once.
    StackPanel(inGame, PanelShowType::Modal, false).appearSound.clear();
    Counters(inGame, endless, hud);
    hud.inGamePanel = &inGame;
    hud.pauseButton = &PauseButton(canvasObject);

    if (tv) {
        // Made after the counters and the pause button but before the panels, so when it is shown
        // it covers the former and stays behind the latter.
        hud.textureBackdrop = &Stretch(canvasObject, "RenderTextureBG");
        hud.textureBackdrop->AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.3f, 1};
        hud.textureBackdrop->SetActive(false);
    }
    hud.goalPanel = &GoalPanelObject(canvasObject, hud);
    hud.pauseMenu = &PauseMenuObject(canvasObject, hud);
    hud.winPanel = &WinPanelObject(canvasObject, hud);
    hud.endlessWinPanel = &EndlessPanelObject(canvasObject, hud);
    hud.losePanel = &LosePanelObject(canvasObject, hud);
    // Dereferences endlessWinPanel, so it must come after the line that builds it. Coming after
    // the other panels also puts the coins on top of them.
    hud.rewardPanel = &RewardPanelObject(canvasObject, *hud.endlessWinPanel);
    AdvertMessage(canvasObject, hud);
    // Last: it takes in every panel built above.
    canvasObject.AddComponent<PanelManager>();
    return hud;
}

GameObject& TutorialHand() {
    GameObject& root = GameObject::Create("TutorialArrows");
    engine::RectTransform::Of(root).sizeDelta = {160, 160};
    auto& arrows = root.AddComponent<TutorialArrows>();
    // The fingertip is where the press lands: the top middle of the element.
    GameObject& hand = Element(root, "Hand", {0.5f, 0.5f}, {0, 0}, {128, 160});
    // Puts the pivot at the fingertip, about 56 from the left and 136 from the bottom of the 128
    // by 160 picture. A new hand drawing needs new values, or the finger will point beside its
    // target.
    engine::RectTransform::Of(hand).pivot = {0.44f, 0.85f};
    Picture(hand, UiSprites::Hand);
    // Invisible at first; TutorialArrows holds the hand's transform and both sprites.
    hand.transform().SetLocalScale(engine::Vec3(0));
    arrows.hand = &engine::RectTransform::Of(hand);
    arrows.normalSprite = UiSprites::Get(UiSprites::Hand);
    arrows.clickSprite = UiSprites::Get(UiSprites::HandPress);
    return root;
}

// Copies the pointers, so the PlayHud need not outlive the call, but the manager must stay where
// it is because the listeners refer to it. Calling it twice on the same hud would add every
// listener a second time, and one press would then act twice.
void Wire(const PlayHud& hud, GameManager& manager) {
    manager.mainCanvas = hud.canvas;
    manager.pauseMenu = hud.pauseMenu;
    manager.inGamePanel = hud.inGamePanel;
    manager.pauseButton = hud.pauseButton;
    manager.winPanel = hud.winPanel;
    manager.endlessWinPanel = hud.endlessWinPanel;
    manager.losePanel = hud.losePanel;
    manager.rewardPanel = hud.rewardPanel;
    manager.advertMessage = hud.advertMessage;
    manager.advertMessageText = hud.advertMessageText;
    manager.toDoList = hud.goalPanel;
    manager.trinkletNameText = hud.trinkletName;
    // This is the best score on the endless result panel; bestText below is the one in the
    // counters during play.
    manager.highScoreText = hud.highScoreText;
    manager.countText = hud.countText;
    manager.stepsText = hud.stepsText;
    manager.bestText = hud.bestText;
    manager.levelTitleParamsItems = {hud.levelTitle};
    manager.uiPresentCountParams = hud.presentCount;
    manager.trinkletImages = {hud.trinkletImage};

    // The back key: play pauses through the manager, the pause menu ignores it and
    // the result panels' menu keys take it (BackKeyButton); the stack leaves it to them.
    for (GameObject* object : {hud.inGamePanel, hud.goalPanel, hud.pauseMenu, hud.winPanel, hud.endlessWinPanel, hud.losePanel})
        if (object)
            if (auto* panel = object->GetComponent<::Panel>()) panel->backAction = [] {};

    // The buttons. Each listener goes with the manager, so a press never reaches a destroyed one.
    const auto onClick = [&manager](engine::Button* button, void (GameManager::*action)()) {
        // A button the hud does not have is skipped. The method pointer is copied into the
        // listener, so it stays valid after this helper has gone.
        if (button) button->onClick.AddListener(&manager, [&manager, action] { (manager.*action)(); });
    };
    if (hud.pauseButton)
        onClick(hud.pauseButton->GetComponent<engine::Button>(), &GameManager::PauseButtonPressed);
    // Resume calls the same method as the pause button, so PauseButtonPressed has to work in both
    // directions.
    onClick(hud.resumeButton, &GameManager::PauseButtonPressed);
    onClick(hud.againButton, &GameManager::Restart);
    for (engine::Button* restart : {hud.pauseRestartButton, hud.winRestartButton, hud.loseRestartButton})
        onClick(restart, &GameManager::Restart);
    for (engine::Button* menu : {hud.pauseMenuButton, hud.winMenuButton, hud.endlessMenuButton, hud.loseMenuButton})
        onClick(menu, &GameManager::ReturnToMenu);
    onClick(hud.characterSelectButton, &GameManager::ReturnToCharacterSelectMenu);
    onClick(hud.gatchaButton, &GameManager::ReturnToCharacterUnlockMenu);
    onClick(hud.adWatchButton, &GameManager::ParentalWatchAnAd);
    const auto settings = [&manager](engine::Button* button, int settingType) {
        // The number is copied for each button, so the four listeners do not share one value.
        if (button) button->onClick.AddListener(&manager, [&manager, settingType] { manager.SettingsPressed(settingType); });
    };
    // The number tells the manager which panel asked: 0 for pause, 1 for losing, and 2 for both
    // the win and the endless result.
    settings(hud.pauseSettingsButton, 0);
    settings(hud.loseSettingsButton, 1);
    settings(hud.winSettingsButton, 2);
    settings(hud.endlessSettingsButton, 2);
    // The win panel's play control walks its messages before it goes on to the next level.
    if (hud.nextButton && hud.winPanel)
        if (WinPanel* win = hud.winPanel->GetComponent<WinPanel>())
            hud.nextButton->onClick.AddListener(win, [win] { win->NextLevel(); });
    // Works like the win panel's key: GoalPanel owns the listener and decides how play begins.
    if (hud.startButton && hud.goalPanel)
        if (GoalPanel* goal = hud.goalPanel->GetComponent<GoalPanel>())
            hud.startButton->onClick.AddListener(goal, [goal] { goal->StartButtonPressed(); });
}

} // namespace HudTemplates
