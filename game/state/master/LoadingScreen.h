#pragma once
// Covers the screen while one scene replaces another: cover, the interim
// "TransitionScene" for a second, the target scene loaded in the background,
// then uncover when the new scene's manager asks for it.
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

class LoadingCover;
namespace engine {
class Animator;
class AnimatorController;
class CanvasGroup;
class SoftMask;
} // namespace engine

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

// On the cover object: its closing ("Show") and opening ("Hide", by trigger)
// are an animation on real time, whose clip events report both ends to the
// loading screen. `coverage` is how much of the screen the wipe covers (0 open,
// 1 closed). Its look follows coverage: an iris wipe (closed while the soft
// mask's cut-off is 0) and the title card faded in over the last part of it.
class LoadingCover : public engine::Component {
public:
    engine::Ref<LoadingScreen> owner;
    float showSeconds = 0.25f;
    float hideSeconds = 0.25f;
    float coverage = 0;
    engine::Ref<engine::SoftMask> iris;       // optional
    engine::Ref<engine::CanvasGroup> content;  // optional

    // The cover's animation for these lengths: "Show" → "Covered", the trigger
    // "Hide" → "Hide" → "Open", with "LoadShowComplete" and "LoadHideComplete"
    // at the ends of the two moves.
    static std::shared_ptr<const engine::AnimatorController> Controller(float showSeconds, float hideSeconds);

    // Closes again from the start (asked while it is still up or opening).
    void Show();
    void Hide();
    bool hiding() const { return hiding_; }

    bool OnMessage(std::string_view message) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Animator* Look();
    void ApplyLook();
    bool hiding_ = false;
};
