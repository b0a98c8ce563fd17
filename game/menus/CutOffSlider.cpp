/*
 * Start hooks the mask to the scroll bar, whose value becomes the cut-off unscaled.
 */
#include "game/menus/CutOffSlider.h"

#include "engine/ui/Scrollbar.h"
#include "engine/ui/SoftMask.h"

void CutOffSlider::Start() {
    sb = GetComponent<engine::Scrollbar>();
    if (!sb) return;
    sb->AddListener(this, [this](float value) {
        if (SoftMask) SoftMask->SetCutOff(value);
    });
}
