#pragma once
// A screen panel that shows and hides with an animation and a sound. Panels
// below one PanelManager exclude one another by kind: showing an ordinary
// panel hides the other ordinary ones; a modal goes on top of them all.
//
// Show waits for the end of the frame, then activates the panel. Hide fires the
// panel's "Close" trigger when it has an animator (its closing clip ends with a
// "HideComplete" event) or completes at once. Until the hide has completed a
// second Show is ignored, and the panel's group takes no touches while it closes.
// A Hide before the show has landed cancels it: the panel ends hidden.
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
}
class PanelManager;

enum class PanelShowType {
    Normal = 0,            // starts hidden; hides the other Normal and EnabledButHidden panels
    AlwaysShow = 1,        // starts shown; Hide does nothing
    EnabledButHidden = 2,  // starts active, otherwise like Normal
    Modal = 3,             // starts hidden; on top of the rest, hides and uncovers nothing
};

class Panel : public engine::Component {
public:
    // While this is the top non-modal panel shown, game time stands still.
    bool PauseTime = false;
    bool HideWithAnimation = true;
    PanelShowType panelShowType = PanelShowType::Normal;
    // "Bank/Group" of content/audio/bank.json; anything else plays nothing.
    std::string appearSound;
    std::string disappearSound;
    // When set, the back key runs this instead of hiding the panel: for a panel
    // whose owner or own keys decide what back does (one that does nothing ignores the key).
    std::function<void()> backAction;

    void Show();
    virtual void Hide();
    // Ends a hide: the closing animation's last event calls it.
    virtual void HideComplete();
    // Runs the action once, a frame after this hide has completed.
    void HideThenDo(std::function<void()> action);
    virtual void OnBackPressed();

    bool isBeingPresented() const { return isBeingPresented_; }
    // Hidden by Hide and waiting for its closing animation to end.
    bool isClosing() const { return closing_; }
    engine::Animator* panelAnimator() const;

    // "HideComplete" ends a hide. "ShowPanel" and "HidePanel" show and hide it for
    // an owner that only knows the object; they go unhandled (false) without a
    // PanelManager, so the owner can switch the object itself. "PanelShowing" is
    // handled (true) while the panel is up or on its way up, not while it closes.
    bool OnMessage(std::string_view message) override;

    // Plays "Bank/Group" through the service audio; any other form plays nothing.
    static void PlaySound(const std::string& sound);

protected:
    void Awake() override;
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    friend class PanelManager;
    void BlockInput(bool blocked);

    bool isBeingPresented_ = false;
    bool presentPending_ = false;  // shown, and the end of the frame that presents it has not come
    bool closing_ = false;
    engine::Ref<engine::Animator> panelAnimator_;
    std::function<void()> hideAction_;
};
