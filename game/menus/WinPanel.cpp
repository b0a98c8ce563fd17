#include "game/menus/WinPanel.h"

#include "game/play/GameManager.h"
#include "game/state/MasterController.h"

void WinPanel::NextLevel() {
    MasterController* master = MasterController::Instance();
    GameManager* manager = GameManager::Instance();
    if (!master || !manager) return;
    master->SetCurrentLevel(master->CurrentLevel() + 1);
    manager->Restart();
}
