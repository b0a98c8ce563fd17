/*
 * Runs an action behind a cover. Showing stores the action and activates the cover, whose OnEnable
 * starts a timed wait that ends in LoadShowComplete, which runs the action; hiding mirrors this
 * through LoadHideComplete. Both directions share the one loadingFunction slot, so the later
 * request replaces the earlier. A named scene is the special case where the action is LoadScene.
 */
#include "game/menus/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"

using engine::Log;

void LoadingScreen::ShowLoadingScreen(const std::string& sceneToLoad) {
    loadingSceneName = sceneToLoad;
    ShowLoadingScreen([this] { LoadScene(); });
}

void LoadingScreen::ShowLoadingScreen(std::function<void()> loading) {
    Log::Info("Show load " + loadingSceneName);
    // Undoes a pause or slow motion before the scene change.
    engine::Time::SetTimeScale(1);
    loadingFunction = std::move(loading);
    if (loadingScreen) loadingScreen->SetActive(true);
    else LoadShowComplete();  // nothing to animate: covered at once
}

void LoadingScreen::LoadShowComplete() {
    if (loadingFunction) {
        auto action = loadingFunction;  // the action may replace it
        action();
    }
}

void LoadingScreen::LoadScene() { StartCoroutine(LoadSceneIE()); }

// The routine carries on after the first scene change, so this component has to outlive it.
engine::Routine LoadingScreen::LoadSceneIE() {
    engine::SceneManager::LoadScene(TransitionSceneName);
    co_await engine::WaitForSeconds(1.0f);
    auto op = engine::SceneManager::LoadSceneAsync(loadingSceneName);
    loadingSceneName.clear();
    if (!op) co_return;
    while (!op->isDone) co_await engine::NextFrame();
}

void LoadingScreen::HideLoadingScreen(std::function<void()> loaded) {
    if (loadingScreen && loadingScreen->activeInHierarchy()) {
        if (auto* cover = loadingScreen->GetComponentInChildren<LoadingCover>()) cover->Hide();
    }
    loadingFunction = std::move(loaded);
    if (!loadingScreen) LoadHideComplete();
}

void LoadingScreen::LoadHideComplete() {
    if (loadingScreen) loadingScreen->SetActive(false);
    if (loadingFunction) {
        auto action = loadingFunction;
        action();
    }
}

bool LoadingScreen::OnMessage(std::string_view message) {
    if (message == "LoadShowComplete") LoadShowComplete();
    else if (message == "LoadHideComplete") LoadHideComplete();
    else return false;
    return true;
}

void LoadingCover::OnEnable() {
    hiding_ = false;
    StartCoroutine(ShowIE());
}

void LoadingCover::Hide() {
    // A repeated Hide must not start a second HideIE, which would report the opening twice.
    if (hiding_) return;
    hiding_ = true;
    StartCoroutine(HideIE());
}

engine::Routine LoadingCover::ShowIE() {
    co_await engine::WaitForSecondsRealtime(showSeconds);
    // If Hide came during the wait, loadingFunction may already hold the hide's action, and
    // reporting the closing would run it too early.
    if (owner && !hiding_) owner->LoadShowComplete();
}

engine::Routine LoadingCover::HideIE() {
    co_await engine::WaitForSecondsRealtime(hideSeconds);
    if (owner) owner->LoadHideComplete();
}
