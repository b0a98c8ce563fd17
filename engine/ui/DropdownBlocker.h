#pragma once
// The see-through cover under an open dropdown list: a press on it (outside the
// list) closes the list, and nothing below it is touched.
#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class DropdownBlocker : public Component, public IPointerDownHandler {
public:
    Ref<Dropdown> owner;

    void OnPointerDown(PointerEventData&) override {
        if (Dropdown* dropdown = owner.get()) dropdown->Hide();
    }
};

} // namespace engine
