#pragma once
// Base of the UI elements that draw: a colour (alpha is the opacity) and
// whether pointer events stop on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    float opacity() const { return color.a; }
    void SetOpacity(float alpha) { color.a = alpha; }

    // The element's RectTransform (added when the object has none).
    RectTransform& rectTransform();

protected:
    Graphic() = default;
};

} // namespace engine
