/*
 * Answers whether play is running or paused. Without a play state in the scene both answers are
 * false, so "not running" does not imply "paused".
 */
#include "game/lanes/PlayState.h"

#include "engine/core/Time.h"
#include "game/services/Instance.h"

PlayState* PlayState::Instance() { return Tavrin::SceneInstance<PlayState>::Get(); }

bool PlayState::GameRunning() const {
    return gameRunning && !gamePaused && !haveLost && engine::Time::timeScale() != 0;
}

bool LevelRunning() {
    const PlayState* play = PlayState::Instance();
    return play && play->GameRunning();
}

bool LevelPaused() {
    const PlayState* play = PlayState::Instance();
    return play && play->gamePaused;
}
