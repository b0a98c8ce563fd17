/*
 * Builds a hidden strip with two lines of text on an object that outlives scene changes, and
 * registers it as the handler for notification deliveries. A delivery calls Show, which fills the
 * lines, reveals the strip and notes the time; Update hides it again once the display time has
 * passed. Destroying the component clears the handler.
 */
#include "game/services/notifications/NotificationBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// One centred line as wide as its parent less 60 units, 60 high, with y measured from the parent's
// vertical middle: the title goes 30 above it, the body 32 below.
engine::Text& Line(GameObject& parent, const char* name, float y, int size, Vec4 colour) {
    GameObject& object = Child(parent, name);
    auto& rect = engine::RectTransform::Of(object);
    rect.anchorMin = Vec2(0, 0.5f);
    rect.anchorMax = Vec2(1, 0.5f);
    rect.anchoredPosition = Vec2(0, y);
    rect.sizeDelta = Vec2(-60, 60);
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = colour;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

} // namespace

NotificationBanner& NotificationBanner::Install() {
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginBuild();
    GameObject& root = GameObject::Create("NotificationBanner");
    engine::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1920, 1080};
    canvas.sortingOrder = 900;  // over the scenes' UI, under the loading cover
    engine::RectTransform::Of(root);
    NotificationBanner& banner = root.AddComponent<NotificationBanner>();

    GameObject& strip = Child(root, "Strip");
    auto& rect = engine::RectTransform::Of(strip);
    // The anchors span 20% to 80% of the width and sizeDelta adds nothing, so on a canvas 1920
    // wide the strip is 1152 wide. The pivot on the top edge makes -24 a gap of 24 below the top
    // of the screen.
    rect.anchorMin = Vec2(0.2f, 1);
    rect.anchorMax = Vec2(0.8f, 1);
    rect.pivot = Vec2(0.5f, 1);
    rect.anchoredPosition = Vec2(0, -24);
    rect.sizeDelta = Vec2(0, 150);
    auto& back = strip.AddComponent<engine::Image>();
    back.color = Vec4(1.0f, 0.97f, 0.88f, 0.96f);
    back.raycastTarget = false;
    banner.strip = &strip;
    banner.title = &Line(strip, "Title", 30, 44, Vec4(0.42f, 0.33f, 0.85f, 1));
    banner.body = &Line(strip, "Text", -32, 36, Vec4(0.2f, 0.16f, 0.3f, 1));
    // Only the strip is switched off; the component sits on the root, which stays active so that
    // Update can run the timer.
    strip.SetActive(false);
    engine.EndBuild();

    // The handler holds a Ref instead of the bare pointer, so a delivery that comes after the
    // banner is destroyed does nothing.
    engine::Ref<NotificationBanner> ref(&banner);
    engine::notifications::LocalNotifications::SetBannerHandler([ref](const engine::notifications::Delivery& d) {
        if (NotificationBanner* live = ref.get()) live->Show(d.title, d.text);
    });
    return banner;
}

void NotificationBanner::Show(const std::string& titleText, const std::string& bodyText) {
    if (title) title->SetText(titleText);
    if (body) body->SetText(bodyText);
    if (strip) strip->SetActive(true);
    // A second reminder while one is showing replaces its words and starts the full display time
    // again.
    shownAt_ = engine::Time::realtimeSinceStartup();
}

bool NotificationBanner::showing() const { return strip && strip->activeSelf(); }

void NotificationBanner::Update() {
    // A negative shownAt_ means no timer is running. Shown at 10.0 with showSeconds at 4, the
    // strip is hidden by the first Update at 14.0 or later.
    if (shownAt_ < 0 || engine::Time::realtimeSinceStartup() - shownAt_ < showSeconds) return;
    shownAt_ = -1;
    if (strip) strip->SetActive(false);
}

void NotificationBanner::OnDestroy() { engine::notifications::LocalNotifications::SetBannerHandler({}); }
