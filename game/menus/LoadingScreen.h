#pragma once
// Covers the screen while one scene replaces another: cover, the interim
// "TransitionScene" for a second, the target scene loaded in the background,
// then uncover when the new scene's manager asks for it.
#include "engine/core/Component.h"

#include <functional>
#include <string>

class LoadingCover;

class LoadingScreen : public engine::Component {
public:
    static constexpr const char* TransitionSceneName = "TransitionScene";

    // Scene settings.
    engine::Ref<engine::GameObject> loadingScreen;  // the cover
    std::string loadingSceneName;
    std::function<void()> loadingFunction;

    void ShowLoadingScreen(const std::string& sceneToLoad);
    void ShowLoadingScreen(std::function<void()> loading);
    // The cover has closed.
    void LoadShowComplete();
    void LoadScene();
    void HideLoadingScreen(std::function<void()> loaded);
    // The cover has opened again.
    void LoadHideComplete();

    bool OnMessage(std::string_view message) override;

private:
    engine::Routine LoadSceneIE();
};

// On the cover object: plays its closing and opening and reports both ends to
// the loading screen. Without an animated look it simply takes `showSeconds`
// and `hideSeconds`.
class LoadingCover : public engine::Component {
public:
    engine::Ref<LoadingScreen> owner;
    float showSeconds = 0.25f;
    float hideSeconds = 0.25f;

    void Hide();
    bool hiding() const { return hiding_; }

protected:
    void OnEnable() override;

private:
    engine::Routine ShowIE();
    engine::Routine HideIE();
    bool hiding_ = false;
};
