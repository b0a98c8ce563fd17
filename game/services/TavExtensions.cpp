/*
 * Holds the non-template helpers: clearing and searching transform trees, vector angles and sprite
 * sizes.
 */
#include "game/services/TavExtensions.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/services/TavLog.h"

#include <cmath>

namespace Tavrin::TavExtensions {

namespace {
constexpr const char* kLogTag = "TavExtensions";
} // namespace

void ClearChildren(engine::Transform& transform) {
    // Counting down keeps the remaining indexes valid even if a child leaves the list.
    for (int i = transform.childCount() - 1; i >= 0; --i) engine::Destroy(transform.GetChild(i)->gameObject());
}

engine::Transform* FindDeepChild(const engine::Transform& parent, std::string_view name) {
    // Not Transform::Find: that one reads "a/b" as a path, and a name may hold a slash.
    for (engine::Transform* child : parent.children())
        if (child->gameObject().name() == name) return child;
    // Runs only after the direct children have all failed to match, so a direct child beats a
    // deeper one under an earlier sibling.
    for (engine::Transform* child : parent.children())
        if (engine::Transform* found = FindDeepChild(*child, name)) return found;
    return nullptr;
}

float AngleRadians(const engine::Vec2& vector) { return std::atan2(vector.y, vector.x); }

// The result lies between -180 and 180: (0, 1) gives 90 and (0, -1) gives -90.
float Angle(const engine::Vec2& vector) { return std::atan2(vector.y, vector.x) * engine::Math::Rad2Deg; }

engine::Vec2 GetNativeSize(const engine::Image& image) {
    const engine::Sprite* sprite = image.sprite.get();
    if (!sprite) {
        TAVLOG_ERROR("GetNativeSize: the image has no sprite");
        return {0, 0};
    }
    // A sprite 200 by 100 pixels at 100 pixels per unit gives 2 by 1.
    return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

} // namespace Tavrin::TavExtensions
