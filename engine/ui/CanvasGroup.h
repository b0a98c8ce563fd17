#pragma once
// Fades a whole branch of the UI: every Image and Text at or below its object is
// drawn with its opacity multiplied by alpha (nested groups multiply).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
};

} // namespace engine
