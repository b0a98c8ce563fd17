/*
 * Runs the cover over a scene change and builds the animation that moves it. A show request stores
 * an action and closes the cover; the event at the end of that move runs the action, which for a
 * named scene starts the load. A hide request stores its own action in the same loadingFunction
 * field and opens the cover, and the end event switches the cover off and runs it. As the field is
 * shared, the latest request decides what runs.
 */
#include "game/state/master/LoadingScreen.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SoftMask.h"

#include <algorithm>

using engine::Log;

void LoadingScreen::ShowLoadingScreen(const std::string& sceneToLoad) {
    loadingSceneName = sceneToLoad;
    ShowLoadingScreen([this] { LoadScene(); });
}

void LoadingScreen::ShowLoadingScreen(std::function<void()> loading) {
    Log::Info("Show load " + loadingSceneName);
    // A game paused by a time scale of 0 runs again from here.
    engine::Time::SetTimeScale(1);
    loadingFunction = std::move(loading);
    if (!loadingScreen) {
        LoadShowComplete();  // nothing to animate: covered at once
    } else if (loadingScreen->activeSelf()) {
        // Still up, or opening: close again, so this request too gets its LoadShowComplete.
        if (auto* cover = loadingScreen->GetComponentInChildren<LoadingCover>(true)) cover->Show();
    } else {
        loadingScreen->SetActive(true);
    }
}

void LoadingScreen::LoadShowComplete() {
    if (loadingFunction) {
        auto action = loadingFunction;  // the action may replace it
        action();
    }
}

void LoadingScreen::LoadScene() { StartCoroutine(LoadSceneIE()); }

engine::Routine LoadingScreen::LoadSceneIE() {
    engine::SceneManager::LoadScene(TransitionSceneName);
    co_await engine::WaitForSeconds(1.0f);
    auto op = engine::SceneManager::LoadSceneAsync(loadingSceneName);
    // Cleared only after the load has been requested with it; a later request that brings its own
    // action then logs no stale scene name.
    loadingSceneName.clear();
    if (!op) co_return;
    while (!op->isDone) co_await engine::NextFrame();
}

void LoadingScreen::HideLoadingScreen(std::function<void()> loaded) {
    if (loadingScreen && loadingScreen->activeInHierarchy()) {
        if (auto* cover = loadingScreen->GetComponentInChildren<LoadingCover>()) cover->Hide();
        else if (auto* look = loadingScreen->GetComponentInChildren<engine::Animator>()) look->SetTrigger("Hide");
    }
    // Has to be stored before the direct LoadHideComplete below, which reads it when there is no
    // cover to animate.
    loadingFunction = std::move(loaded);
    if (!loadingScreen) LoadHideComplete();
}

void LoadingScreen::LoadHideComplete() {
    // The cover goes off before the action runs, so an action that asks for another show finds it
    // inactive and activates it anew.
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

std::shared_ptr<const engine::AnimatorController> LoadingCover::Controller(float showSeconds, float hideSeconds) {
    auto c = std::make_shared<engine::AnimatorController>("LoadingCover");
    c->AddTrigger("Hide");
    c->AddState("Show", showSeconds);
    c->AddState("Covered", 1, true);
    c->AddState("Hide", hideSeconds);
    c->AddState("Open", 1, true);
    // A negative amount means "follow the clip": at t = 0.4 the Show pose covers 0.4, while the
    // Hide pose below covers 0.6. The two holding states pass a fixed 1 or 0.
    const auto cover = [](float amount) {
        return [amount](engine::GameObject& o, float t) {
            if (auto* self = o.GetComponent<LoadingCover>()) self->coverage = amount < 0 ? std::min(t, 1.0f) : amount;
        };
    };
    c->SetPose("Show", cover(-1));
    c->SetPose("Covered", cover(1));
    c->SetPose("Hide", [](engine::GameObject& o, float t) {
        if (auto* self = o.GetComponent<LoadingCover>()) self->coverage = 1 - std::min(t, 1.0f);
    });
    c->SetPose("Open", cover(0));
    c->AddTransition("Show", "Covered", {}, 1.0f);
    c->AddTransition("Show", "Hide", {engine::AnimatorCondition::Trigger("Hide")});
    c->AddTransition("Covered", "Hide", {engine::AnimatorCondition::Trigger("Hide")});
    c->AddTransition("Hide", "Open", {}, 1.0f);
    c->AddEvent("Show", 1.0f, "LoadShowComplete");
    c->AddEvent("Hide", 1.0f, "LoadHideComplete");
    return c;
}

void LoadingCover::Awake() {
    // A cover made without a look of its own gets the plain wipe.
    if (!gameObject().GetComponentInChildren<engine::Animator>(true)) {
        auto& look = gameObject().AddComponent<engine::Animator>(Controller(showSeconds, hideSeconds));
        look.unscaledTime = true;  // the cover also moves when a paused game leaves
    }
}

void LoadingCover::OnEnable() {
    // Each activation starts open and not hiding, whatever the last use left behind; the look is
    // applied at once so that old coverage isn't shown.
    hiding_ = false;
    coverage = 0;
    ApplyLook();
}

void LoadingCover::LateUpdate() { ApplyLook(); }

void LoadingCover::ApplyLook() {
    const float c = std::clamp(coverage, 0.0f, 1.0f);
    // Eased, so the iris rushes in and slows as it closes.
    if (iris) iris->SetCutOff(1 - (1 - (1 - c) * (1 - c)));
    // The card stays invisible up to coverage 0.55, is half visible at 0.775 and full at 1.
    if (content) content->alpha = std::clamp((c - 0.55f) / 0.45f, 0.0f, 1.0f);
}

engine::Animator* LoadingCover::Look() { return gameObject().GetComponentInChildren<engine::Animator>(true); }

void LoadingCover::Show() {
    hiding_ = false;
    if (engine::Animator* look = Look()) {
        // A trigger left over from an earlier Hide would take the "Show" to "Hide" transition and
        // open the cover again straight away.
        look->ResetTrigger("Hide");
        look->Play("Show");
    }
}

void LoadingCover::Hide() {
    // A repeated call must not set the trigger a second time, as it could stay pending after the
    // cover has started to open.
    if (hiding_) return;
    hiding_ = true;
    if (engine::Animator* look = Look()) look->SetTrigger("Hide");
}

bool LoadingCover::OnMessage(std::string_view message) {
    if (message == "LoadShowComplete") {
        // A closing event that arrives once hiding has begun is dropped: by then loadingFunction
        // may hold the action of HideLoadingScreen, which would run too early.
        if (owner && !hiding_) owner->LoadShowComplete();
    } else if (message == "LoadHideComplete") {
        if (owner) owner->LoadHideComplete();
    } else {
        return false;
    }
    return true;
}
