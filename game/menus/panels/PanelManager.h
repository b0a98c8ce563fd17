#pragma once
// Owns every Panel below its object (inactive ones too) and the list of those
// shown, the top one last. Pauses game time while a panel that asks for it is
// on top, and hands the back key to the top panel. The show, hide-completion,
// uncover and delayed steps run as routines on the manager's object, so they go
// on while a panel's own object is inactive.
#include "game/menus/panels/Panel.h"
#include "game/services/Singleton.h"

#include <vector>

class PanelManager : public Tavrin::Singleton<PanelManager> {
public:
    // The first loaded panel whose object carries a component of type T.
    template <class T> Panel* GetPanel() const { return GetPanelWith([](engine::GameObject& o) { return o.GetComponent<T>() != nullptr; }); }
    template <class T> T* GetPanelAs() const {
        Panel* panel = GetPanel<T>();
        return panel ? panel->template GetComponent<T>() : nullptr;
    }
    // The loaded panel on the object of that name (content names its panels).
    Panel* GetPanelNamed(std::string_view name) const;
    Panel* GetActivePanel() const;

    template <class T> void ShowPanel(bool clearActive) { ShowPanel(GetPanel<T>(), clearActive); }
    template <class T> void ShowPanelDelayed(float delay) { ShowPanelDelayed(GetPanel<T>(), delay); }
    template <class T> void HidePanel() { HidePanel(GetPanel<T>()); }
    void ShowPanel(Panel* panel, bool clearActive);
    void ShowPanelDelayed(Panel* panel, float delay);
    void HidePanel(Panel* panel);

    const std::vector<engine::Ref<Panel>>& loadedPanels() const { return loadedPanels_; }
    // The shown panels, the top one last.
    std::vector<Panel*> activePanels() const;

    // For Panel.
    void ShowPanelInternal(Panel& panel);
    void RemoveActivePanel(Panel& panel);
    void PanelDidHide(Panel& panel);
    void PresentLater(Panel& panel);
    void CompleteHideLater(Panel& panel);

protected:
    void Initialize() override;
    void Update() override;

private:
    Panel* GetPanelWith(bool (*carries)(engine::GameObject&)) const;
    void UpdateTimeScale();
    bool IsActive(const Panel& panel) const;

    engine::Routine PresentIE(engine::Ref<Panel> panel);
    engine::Routine HideCompleteIE(engine::Ref<Panel> panel);
    engine::Routine UncoverIE();
    engine::Routine ShowDelayedIE(engine::Ref<Panel> panel, float delay);

    std::vector<engine::Ref<Panel>> loadedPanels_;
    std::vector<engine::Ref<Panel>> activePanels_;
};
