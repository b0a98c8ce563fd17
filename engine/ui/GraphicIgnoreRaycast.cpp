/*
 * Accepts a screen point only when AcceptMouse is on and the element's ScreenRect contains it.
 */
#include "engine/ui/GraphicIgnoreRaycast.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool GraphicIgnoreRaycast::IsRaycastLocationValid(Vec2 screenPoint) const {
    if (!AcceptMouse) return false;
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt && rt->ScreenRect().Contains(screenPoint);
}

} // namespace engine
