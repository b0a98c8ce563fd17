/*
 * Funnels clicks, submits and direct calls into Set, which ignores non-changes, applies the
 * group's rule, shows or hides the check mark and then tells the group and the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // In a group that must keep one on, a toggle goes off only when another comes on.
    if (!on && group_ && !group_->allowSwitchOff) return;
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
    // isOn_ is already true here, so the group can switch the others off without a moment with
    // none on. Their listeners hear of it before this toggle's own do.
    if (on && group_) group_->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(*this);
        // Joining while on counts as being turned on: the newcomer wins and the others go off.
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Flip() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

} // namespace engine
