#pragma once
// Whether the scene's play is running: what spawners and the player check
// before they act.
#include "game/play/GameManager.h"

inline bool LevelRunning() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->GameRunning();
}
