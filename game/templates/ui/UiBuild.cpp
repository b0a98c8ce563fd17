/*
 * Creates UI objects under a parent and sets their rectangle, picture or text in one call; Child
 * is the base of Element and Stretch, and Label builds on Element.
 */
#include "game/templates/ui/UiBuild.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/templates/ui/UiSprites.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace UiBuild {

GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Anchor and pivot are the same point, so anchor (1, 1) with position (-20, -20) puts the
// element's top right corner 20 in from the parent's. As both anchors coincide, sizeDelta is the
// full size.
GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& element = Child(parent, name);
    auto& rect = engine::RectTransform::Of(element);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

GameObject& Stretch(GameObject& parent, const std::string& name, float margin) {
    GameObject& element = Child(parent, name);
    auto& rect = engine::RectTransform::Of(element);
    rect.anchorMin = Vec2(0);
    rect.anchorMax = Vec2(1);
    // With the anchors at opposite corners sizeDelta is the difference from the parent's size:
    // margin 10 makes the element 20 smaller each way.
    rect.sizeDelta = Vec2(-2 * margin);
    return element;
}

engine::Image& Picture(GameObject& object, const std::string& sprite, Vec4 tint) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = UiSprites::Get(sprite);
    image.color = tint;
    // Get returns null for an unknown name, and such an image takes the second branch.
    if (image.sprite && image.sprite->hasBorder()) image.type = engine::Image::Type::Sliced;
    else image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, int fontSize,
                    Vec4 colour, const std::string& text) {
    GameObject& element = Element(parent, name, anchor, position, size);
    auto& label = element.AddComponent<engine::Text>(text);
    label.font = kFont;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = colour;
    // 5% of the font size but at least 2: size 150 drops the shadow by 7.5, size 20 by 2 rather
    // than 1.
    label.shadowOffset = Vec2(0, -std::max(2.0f, static_cast<float>(fontSize) * 0.05f));
    label.shadowColor = Vec4(0.1f, 0.05f, 0.25f, 0.35f);
    label.raycastTarget = false;
    return label;
}

void Outline(engine::Text& text, Vec4 colour, float width) {
    text.outlineColor = colour;
    text.outlineWidth = width;
}

} // namespace UiBuild
