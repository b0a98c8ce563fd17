/*
 * Each frame colours every assigned arrow by its countdown, then lowers the countdown; a Move call
 * restarts it from timeToShow.
 */
#include "game/play/InputDebugger.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace {
const engine::Vec4 kLit{0, 1, 0, 1};
const engine::Vec4 kUnlit{1, 1, 1, 1};

void Show(const engine::Ref<engine::Image>& arrow, float& timer) {
    // Colour is picked before the subtraction, so even a very long frame shows green once.
    if (arrow) arrow->color = timer > 0 ? kLit : kUnlit;
    if (timer > 0) timer -= engine::Time::deltaTime();
}
} // namespace

void InputDebugger::Update() {
    Show(left, leftTime);
    Show(right, rightTime);
    Show(up, upTime);
    Show(down, downTime);
}
