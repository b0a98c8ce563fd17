/*
 * Chooses what the result panel shows and where its play control leads. Refresh recomputes the
 * flags from the master and game manager each time the panel is enabled or a message is chosen.
 * NextLevel reads those flags with messageStatus, and either advances the status and refreshes
 * again or leaves the panel. Animation events come back by name through OnMessage.
 */
#include "game/menus/WinPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/menus/PanelTerms.h"
#include "game/play/GameManager.h"
#include "game/services/AudioController.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

int LevelCount(const MasterController& master) {
    // A count of 0 means no valid level can pass for the last one.
    return master.levelsController ? master.levelsController->LevelCount() : 0;
}

} // namespace

void WinPanel::OnEnable() { Refresh(); }

void WinPanel::Refresh() {
    const MasterController* master = MasterController::Instance();
    const GameManager* manager = GameManager::Instance();
    if (!master || !manager) return;
    const int level = master->CurrentLevel();
    const int count = LevelCount(*master);
    perfect = master->IsLevelCompletedInPerfectSteps(level, manager->StepsTaken());
    const std::string title = PanelTerms::Upper(PanelTerms::Term(perfect ? "End/Perfect" : "End/WellDone"));
    for (const auto& text : titleTexts)
        if (text) text->SetText(title);
    // The star gives way once a message is up.
    Show(star, perfect && messageStatus == MessageStatus::None);

    // Levels count from zero: with 30 levels, level 29 is the last.
    canShowAllLevelsComplete = level + 1 == count;
    canShowAllLevelsPerfect = manager->FirstTimePerfected() && master->GetLevelsPerfectCount() >= count;
    // The code is offered only for a first completion of the last level or a first perfect that
    // makes every level perfect; replaying the last level still gets the final look without it.
    canShowVIPCode = (canShowAllLevelsComplete && manager->FirstTimeCompleted()) || canShowAllLevelsPerfect;
    const bool final = canShowAllLevelsComplete || canShowAllLevelsPerfect;
    for (const auto& element : finalLevelElements) Show(element, final);
    if (final && playButtonText) playButtonText->SetText(PanelTerms::Term("Any/Continue"));
    if (canShowVIPCode) {
        Show(exitButton, false);
        Show(restartButton, false);
    }

    Show(messagePanel, messageStatus != MessageStatus::None);
    if (messageStatus == MessageStatus::None) return;
    const bool complete = messageStatus == MessageStatus::ShowAllLevelsComplete;
    std::string message = PanelTerms::Term(complete ? "VIP/Levels/Complete" : "VIP/Levels/Perfect");
    // The instructions for the code are added only when this message's own achievement is new.
    if (complete ? manager->FirstTimeCompleted() : manager->FirstTimePerfected())
        message += "\n\n" + PanelTerms::Term("VIP/Levels/Description");
    if (messageText) messageText->SetText(message);
    // The message's animation hands over to OnFinishAllComplete at its end; without one, at once.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("AllComplete");
    else OnFinishAllComplete();
}

// Each press takes the first step still due, so the order of the branches matters. When the last
// level is newly finished and all are newly perfect, the presses give the complete message, the
// perfect message, then the settings screen. On a plain replay of the last level the second press
// returns to the menu.
void WinPanel::NextLevel() {
    GameManager* manager = GameManager::Instance();
    if (canShowAllLevelsComplete && messageStatus == MessageStatus::None) {
        messageStatus = MessageStatus::ShowAllLevelsComplete;
        Refresh();
    } else if (canShowAllLevelsPerfect &&
               (messageStatus == MessageStatus::None || messageStatus == MessageStatus::ShowAllLevelsComplete)) {
        messageStatus = MessageStatus::ShowAllLevelsPerfect;
        Refresh();
    } else if (canShowVIPCode) {
        gameObject().SetActive(false);
        if (!manager) return;
        // The settings screen may call back much later, so the callback holds a Ref and does
        // nothing if the manager is gone by then.
        engine::Ref<GameManager> owner(manager);
        auto toMenu = [owner] {
            if (owner) owner->ReturnToMenu();
        };
        if (manager->openSettingsScreen) {
            manager->openSettingsScreen(toMenu, true);
        } else {
            engine::Log::Warning("WinPanel: no settings screen for the VIP codes; back to the menu");
            toMenu();
        }
    } else if (messageStatus != MessageStatus::None) {
        if (manager) manager->ReturnToMenu();
    } else if (manager) {
        manager->NextLevel();
    }
}

void WinPanel::OnFinishAllComplete() {
    for (const auto& element : normalElements) Show(element, false);
}

namespace {
void PlayStarClip(const engine::Ref<engine::GameObject>& star, const engine::AudioClipPtr& clip) {
    // The animation may send its sound events even when no star is showing; an inactive star keeps
    // them silent.
    if (!star || !star->activeSelf() || !clip) return;
    if (MasterController* master = MasterController::Instance())
        if (master->audioController) master->audioController->PlayOneShot(clip, 1);
}
} // namespace

void WinPanel::PlayStarEnterSound() { PlayStarClip(star, starEnterSound); }
void WinPanel::PlayStarTwinkleSound() { PlayStarClip(star, starTwinkleSound); }

bool WinPanel::OnMessage(std::string_view message) {
    if (message == "OnFinishAllComplete") OnFinishAllComplete();
    else if (message == "PlayStarEnterSound") PlayStarEnterSound();
    else if (message == "PlayStarTwinkleSound") PlayStarTwinkleSound();
    else return false;
    return true;
}
