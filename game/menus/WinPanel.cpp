#include "game/menus/WinPanel.h"

#include "game/play/GameManager.h"
#include "game/state/LevelsController.h"
#include "game/state/MasterController.h"

void WinPanel::NextLevel() {
    MasterController* master = MasterController::Instance();
    GameManager* manager = GameManager::Instance();
    if (!master || !manager) return;
    // Past the last level there is nowhere to go on to until the all-levels
    // messages and the menus arrive: the last level plays again.
    const int count = master->levelsController ? master->levelsController->LevelCount() : 0;
    if (master->CurrentLevel() + 1 < count) master->SetCurrentLevel(master->CurrentLevel() + 1);
    manager->Restart();
}
