/*
 * Keeps the member list and enforces the group's rule together with Toggle::Set. A toggle coming
 * on calls NotifyToggleOn, which turns the others off through their own setters; allowSwitchOff is
 * raised meanwhile, because Set would otherwise refuse.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.push_back(Ref<Toggle>(&toggle));
}

// Entries whose toggle has been destroyed are swept out as well.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; }),
                   toggles_.end());
}

// Active here means on; a disabled toggle that is on counts too.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.get());
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Works on a copy, since listeners run inside the loop and may register or unregister toggles.
    const std::vector<Ref<Toggle>> now = toggles_;
    for (const Ref<Toggle>& t : now) {
        if (!t || t.get() == &toggle || !t->isOn()) continue;
        // Past the "keep one on" rule: the new one is on already.
        const bool allow = allowSwitchOff;
        allowSwitchOff = true;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
        allowSwitchOff = allow;
    }
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    // The first usable toggle in registration order is chosen; if there is none, the group stays
    // without one on.
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isActiveAndEnabled()) {
            t->SetIsOn(true);
            return;
        }
}

} // namespace engine
