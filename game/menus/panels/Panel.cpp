/*
 * Keeps one panel's show and hide state and leaves the waiting to PanelManager. Show only marks
 * the panel and queues its presentation; Hide takes it off the manager's list at once, then either
 * starts the closing animation or goes straight to HideComplete. isBeingPresented_ stays set until
 * the manager's step after HideComplete clears it.
 */
#include "game/menus/panels/Panel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/panels/PanelManager.h"
#include "game/services/audio/TavAudioManager.h"

void Panel::Awake() { panelAnimator_ = GetComponent<engine::Animator>(); }

engine::Animator* Panel::panelAnimator() const { return panelAnimator_.get(); }

void Panel::PlaySound(const std::string& sound) {
    const std::size_t slash = sound.find('/');
    // Exactly one slash is accepted: "A/B" passes "B" first and "A" second, while "A" and "A/B/C"
    // return here.
    if (slash == std::string::npos || sound.find('/', slash + 1) != std::string::npos) return;
    Tavrin::TavAudioManager::Play(std::string_view(sound).substr(slash + 1), std::string_view(sound).substr(0, slash));
}

void Panel::Show() {
    if (isBeingPresented_) return;
    PanelManager* manager = PanelManager::Instance();
    if (!manager) {
        engine::Log::Warning("Panel " + name() + ": shown without a PanelManager");
        return;
    }
    isBeingPresented_ = true;
    presentPending_ = true;
    manager->PresentLater(*this);
}

void Panel::Hide() {
    if (panelShowType == PanelShowType::AlwaysShow) return;
    // PresentIE tests this flag after its wait, so clearing it cancels a show still on its way.
    presentPending_ = false;
    if (PanelManager* manager = PanelManager::Instance()) manager->RemoveActivePanel(*this);
    if (gameObject().activeSelf()) {
        PlaySound(disappearSound);
        if (panelAnimator_ && HideWithAnimation) {
            closing_ = true;
            BlockInput(true);
            panelAnimator_->SetTrigger("Close");
            return;
        }
    }
    HideComplete();
}

void Panel::HideComplete() {
    closing_ = false;
    BlockInput(false);
    gameObject().SetActive(false);
    if (PanelManager* manager = PanelManager::Instance()) manager->CompleteHideLater(*this);
}

void Panel::HideThenDo(std::function<void()> action) {
    // HideCompleteIE runs the action after clearing isBeingPresented_, so the action may show this
    // same panel again.
    hideAction_ = std::move(action);
    Hide();
}

void Panel::OnBackPressed() {
    if (backAction) backAction();
    else Hide();
}

bool Panel::OnMessage(std::string_view message) {
    if (message == "HideComplete") {
        HideComplete();
        return true;
    }
    if (message == "PanelShowing") return isBeingPresented_ && !closing_ && PanelManager::Instance();
    const bool show = message == "ShowPanel";
    if ((!show && message != "HidePanel") || !PanelManager::Instance()) return false;
    if (show) Show();
    else Hide();
    return true;
}

// A closing panel takes no touches, so nothing on it is pressed twice on its way out.
void Panel::BlockInput(bool blocked) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        // Without a group nothing was blocked, so there is nothing to undo; a group is added only
        // when a block is needed.
        if (!blocked) return;
        group = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    group->interactable = !blocked;
    group->blocksRaycasts = !blocked;
}
