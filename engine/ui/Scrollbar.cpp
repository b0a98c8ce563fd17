/*
 * Stores the clamped value before telling listeners; setting 1.5 when already at 1 stays silent.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace engine {

void Scrollbar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    onValueChanged.Invoke(value_);
}

} // namespace engine
