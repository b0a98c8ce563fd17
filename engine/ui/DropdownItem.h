#pragma once
// One option of an open dropdown list: a tap or submit picks it.
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class DropdownItem : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;

    void OnPointerClick(PointerEventData&) override { Pick(); }
    void OnSubmit() override { Pick(); }

private:
    void Pick() {
        if (Dropdown* dropdown = owner.get(); dropdown && IsInteractable()) dropdown->Pick(index);
    }
};

} // namespace engine
