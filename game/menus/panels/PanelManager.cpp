/*
 * Runs the timed half of every panel's show and hide and keeps the shown ones in activePanels_. A
 * show passes from Panel::Show through PresentLater to PresentIE, which activates the object and
 * lists it with ShowPanelInternal. A hide leaves the list first and ends in HideCompleteIE, after
 * which UncoverIE looks at the panel left on top. Adding and removing a panel both recompute the
 * time scale, so it follows the list.
 */
#include "game/menus/panels/PanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace {
bool Ordinary(const Panel& panel) {
    return panel.panelShowType == PanelShowType::Normal || panel.panelShowType == PanelShowType::EnabledButHidden;
}
} // namespace

void PanelManager::Initialize() {
    // Starting states are set on the objects directly, not through Show, so a panel that starts
    // active is not in activePanels_ until something shows it.
    activePanels_.clear();
    loadedPanels_.clear();
    for (Panel* panel : gameObject().GetComponentsInChildren<Panel>(true)) loadedPanels_.emplace_back(panel);
    for (const auto& panel : loadedPanels_) {
        const bool active =
            panel->panelShowType == PanelShowType::AlwaysShow || panel->panelShowType == PanelShowType::EnabledButHidden;
        if (panel->gameObject().activeSelf() != active) panel->gameObject().SetActive(active);
    }
}

Panel* PanelManager::GetPanelWith(bool (*carries)(engine::GameObject&)) const {
    for (const auto& panel : loadedPanels_)
        if (panel && carries(panel->gameObject())) return panel.get();
    return nullptr;
}

Panel* PanelManager::GetPanelNamed(std::string_view name) const {
    for (const auto& panel : loadedPanels_)
        if (panel && panel->name() == name) return panel.get();
    return nullptr;
}

Panel* PanelManager::GetActivePanel() const {
    // Walks from the top down and skips references whose panel is gone, so a destroyed top panel
    // doesn't hide the one below it from the back key.
    for (auto it = activePanels_.rbegin(); it != activePanels_.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

std::vector<Panel*> PanelManager::activePanels() const {
    std::vector<Panel*> panels;
    for (const auto& panel : activePanels_)
        if (panel) panels.push_back(panel.get());
    return panels;
}

bool PanelManager::IsActive(const Panel& panel) const {
    return std::any_of(activePanels_.begin(), activePanels_.end(), [&](const auto& p) { return p.get() == &panel; });
}

void PanelManager::ShowPanelInternal(Panel& panel) {
    if (IsActive(panel)) return;
    if (Ordinary(panel)) {
        // Back to front; each hide takes its panel off the list.
        const auto shown = activePanels_;
        // Walks the copy because Hide erases from activePanels_ through RemoveActivePanel, which
        // would invalidate iterators into the list itself.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (*it && Ordinary(**it)) (*it)->Hide();
    }
    activePanels_.emplace_back(&panel);
    UpdateTimeScale();
}

void PanelManager::RemoveActivePanel(Panel& panel) {
    const auto at = std::find_if(activePanels_.begin(), activePanels_.end(), [&](const auto& p) { return p.get() == &panel; });
    // Hide also comes here for a panel that was never presented; then the list and the time scale
    // stay as they are.
    if (at == activePanels_.end()) return;
    activePanels_.erase(at);
    UpdateTimeScale();
}

void PanelManager::PanelDidHide(Panel& panel) {
    if (panel.panelShowType != PanelShowType::Modal) StartCoroutine(UncoverIE());
}

void PanelManager::UpdateTimeScale() {
    for (auto it = activePanels_.rbegin(); it != activePanels_.rend(); ++it) {
        // A modal doesn't decide about time: over a panel with PauseTime the scale stays 0, over
        // one without it stays 1. With no other kind shown, time runs.
        if (!*it || (*it)->panelShowType == PanelShowType::Modal) continue;
        engine::Time::SetTimeScale((*it)->PauseTime ? 0.0f : 1.0f);
        return;
    }
    engine::Time::SetTimeScale(1);
}

void PanelManager::ShowPanel(Panel* panel, bool clearActive) {
    if (!panel) {
        engine::Log::Error("PanelManager " + name() + ": no such panel to show");
        return;
    }
    if (clearActive) {
        // The loop runs over a copy, as each Hide may shorten the list. Unlike ShowPanelInternal,
        // this takes down modals as well.
        for (const auto& other : std::vector<engine::Ref<Panel>>(activePanels_)) {
            if (!other || other.get() == panel) continue;
            other->gameObject().SetActive(false);  // inactive: its hide plays no sound and no animation
            other->Hide();
        }
    }
    panel->Show();
}

void PanelManager::ShowPanelDelayed(Panel* panel, float delay) {
    if (!panel) {
        engine::Log::Error("PanelManager " + name() + ": no such panel to show");
        return;
    }
    StartCoroutine(ShowDelayedIE(panel, delay));
}

void PanelManager::HidePanel(Panel* panel) {
    if (!panel) {
        engine::Log::Error("PanelManager " + name() + ": no such panel to hide");
        return;
    }
    panel->Hide();
}

void PanelManager::PresentLater(Panel& panel) { StartCoroutine(PresentIE(&panel)); }

void PanelManager::CompleteHideLater(Panel& panel) { StartCoroutine(HideCompleteIE(&panel)); }

engine::Routine PanelManager::PresentIE(engine::Ref<Panel> panel) {
    co_await engine::WaitForEndOfFrame();
    if (!panel || !panel->presentPending_) co_return;  // hidden before it came up
    panel->presentPending_ = false;
    // The object is active and the panel listed before OnShow runs, so OnShow can rely on both.
    panel->gameObject().SetActive(true);
    ShowPanelInternal(*panel);
    Panel::PlaySound(panel->appearSound);
    panel->OnShow();
}

engine::Routine PanelManager::HideCompleteIE(engine::Ref<Panel> panel) {
    co_await engine::NextFrame();
    if (!panel) co_return;
    // Cleared before the uncover step and the action, since Show returns at once while this is
    // set.
    panel->isBeingPresented_ = false;
    PanelDidHide(*panel);
    if (panel->hideAction_) {
        // Moved out before the call: the action may use HideThenDo on this panel again, and the
        // new action must not be overwritten.
        auto action = std::move(panel->hideAction_);
        panel->hideAction_ = nullptr;
        action();
    }
    // The action may have destroyed the panel, so the reference is tested again.
    if (panel) panel->OnHide();
}

engine::Routine PanelManager::UncoverIE() {
    co_await engine::WaitForEndOfFrame();
    Panel* top = GetActivePanel();
    if (top && Ordinary(*top)) top->Show();
}

engine::Routine PanelManager::ShowDelayedIE(engine::Ref<Panel> panel, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (panel) panel->Show();
}

void PanelManager::Update() {
    // While a text field has the focus the key is left alone, so it doesn't close the panel around
    // the field.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::EventSystem::TextFieldFocused()) return;
    if (Panel* top = GetActivePanel()) top->OnBackPressed();
}
