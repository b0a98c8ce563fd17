#pragma once
// The level and endless scenes' UI: the in-play counters, the pause button,
// the alert bubble, the goal panel, the pause menu and the result panels, on
// one canvas laid out for a 1920×1080 reference that keeps its corners on any
// screen shape. BuildPlayHud makes it; Wire hands its parts to the level manager.
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class AnimatorController;
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace engine
class GameManager;

namespace HudTemplates {

struct PlayHud {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* inGamePanel = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* alertBubble = nullptr;
    engine::GameObject* goalPanel = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* winPanel = nullptr;
    engine::GameObject* endlessWinPanel = nullptr;
    engine::GameObject* losePanel = nullptr;
    engine::GameObject* rewardPanel = nullptr;
    engine::GameObject* advertMessage = nullptr;  // the note after an advert, over every panel
    engine::Text* advertMessageText = nullptr;
    engine::GameObject* textureBackdrop = nullptr;  // the TV box's only
    engine::Text* countText = nullptr;
    engine::Text* stepsText = nullptr;
    engine::Text* bestText = nullptr;
    engine::Text* levelTitle = nullptr;
    engine::Text* trinkletName = nullptr;
    engine::Text* presentCount = nullptr;
    engine::Text* highScoreText = nullptr;
    engine::Image* trinkletImage = nullptr;
    // The panels' main buttons (the pause button is pauseButton's own).
    engine::Button* startButton = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* againButton = nullptr;
    // The other controls, bound by Wire.
    engine::Button* pauseRestartButton = nullptr;
    engine::Button* pauseSettingsButton = nullptr;
    engine::Button* pauseMenuButton = nullptr;
    engine::Button* winMenuButton = nullptr;
    engine::Button* winRestartButton = nullptr;
    engine::Button* winSettingsButton = nullptr;
    engine::Button* endlessMenuButton = nullptr;
    engine::Button* endlessSettingsButton = nullptr;
    engine::Button* adWatchButton = nullptr;
    engine::Button* characterSelectButton = nullptr;
    engine::Button* gatchaButton = nullptr;
    engine::Button* loseRestartButton = nullptr;
    engine::Button* loseMenuButton = nullptr;
    engine::Button* loseSettingsButton = nullptr;
};

// The counters' panel: "PerfectFade" plays on every hop past the perfect count.
std::shared_ptr<const engine::AnimatorController> InGamePanelController();

PlayHud BuildPlayHud(bool endless, bool tv);
// The tutorial's hand: an element holding a hand picture at scale 0 until its gesture grows it.
engine::GameObject& TutorialHand();
// Sets every UI reference of the manager (canvas, panels, texts, pictures) and
// binds the buttons to what they do.
void Wire(const PlayHud& hud, GameManager& manager);

} // namespace HudTemplates
