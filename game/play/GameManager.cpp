#include "game/play/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/play/Character.h"

namespace {
engine::Ref<GameManager> g_instance;
}

GameManager* GameManager::Instance() {
    if (!g_instance) g_instance = engine::Ref<GameManager>(engine::FindObjectOfType<GameManager>());
    return g_instance.get();
}

bool GameManager::GameRunning() const {
    return gameRunning && !gamePaused && !haveLost && engine::Time::timeScale() != 0;
}

engine::Vec3 GameManager::GetCharacterPosition() const {
    return character ? character->transform().position() : engine::Vec3(0);
}

void GameManager::OnDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

// The play logic below is filled in with the level scene.
void GameManager::CharacterMoved(const engine::Vec3&) {}
void GameManager::PresentFound() { ++presentsFound; }
void GameManager::CoinFound() {}
void GameManager::CheckIfAllPresentsFound() { presentsFound = presentsToCollect; }
void GameManager::ShowAlertPopup() {}
void GameManager::ShowTutorial() {}
void GameManager::PlayEndGameCelebration() {}
void GameManager::PlayPositiveSound() {}
void GameManager::PlayNegativeSound() {}
void GameManager::Win() {}
void GameManager::Lose() {}
