#include "game/menus/WinPanel.h"

#include "game/play/GameManager.h"

void WinPanel::NextLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->NextLevel();
}
