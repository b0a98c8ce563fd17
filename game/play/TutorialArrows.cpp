/*
 * Plays a one-time hand gesture on a canvas while tracking an object in the world. ConfigureHand
 * stores what to follow and starts the coroutine; from then on Update eases this object's own rect
 * toward the followed object, while the coroutine scales and swipes the separate hand rect. The
 * coroutine ends by destroying the game object, which ends the tracking too.
 */
#include "game/play/TutorialArrows.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using engine::Vec2;
using engine::Vec3;

void TutorialArrows::Awake() { rectTransform = &engine::RectTransform::Of(gameObject()); }

void TutorialArrows::ConfigureHand(engine::GameObject* follow, engine::Canvas* canvas) {
    followObject = follow;
    drawCanvas = canvas;
    // Scale 0 keeps the hand from showing until GestureIE grows it.
    transform().SetLocalScale(Vec3(0));
    if (canvas) transform().SetParent(&canvas->transform(), false);
    StartCoroutine(GestureIE());
}

Vec2 TutorialArrows::GetScreenPosition(const Vec3& worldPos, const engine::Canvas& canvas) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return Vec2(0);
    const Vec2 size = canvas.size();
    const Vec3 s = camera->WorldToScreenPoint(worldPos);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return Vec2(0);
    // Scales pixels to canvas units, then moves the origin from the corner to the centre: x = 1200
    // on a 1600-pixel screen and an 800-wide canvas gives 600 − 400 = 200.
    return {size.x * s.x / w - size.x * 0.5f, size.y * s.y / h - size.y * 0.5f};
}

void TutorialArrows::MoveHand(Vec2 newPos) {
    if (engine::RectTransform* h = hand.get()) h->anchoredPosition = newPos;
}

void TutorialArrows::Update() {
    engine::RectTransform* own = rectTransform.get();
    const engine::Canvas* canvas = drawCanvas.get();
    const engine::GameObject* follow = followObject.get();
    if (!own || !canvas || !follow) return;
    const Vec2 target = GetScreenPosition(follow->transform().position(), *canvas);
    // A frame of 0.02 s closes a fifth of the gap; the cap at 1 stops frames longer than 0.1 s
    // from overshooting.
    const float blend = std::min(engine::Time::deltaTime() * 10.0f, 1.0f);
    own->anchoredPosition += (target - own->anchoredPosition) * blend;
}

void TutorialArrows::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::RectTransform* h = hand.get(); h && sprite)
        if (auto* image = h->GetComponent<engine::Image>()) image->sprite = sprite;
}

engine::Routine TutorialArrows::GestureIE() {
    using engine::Ease;
    using engine::Tween;
    engine::RectTransform* h = hand.get();
    const Vec2 start = h ? h->anchoredPosition : Vec2(0);
    handTarget_ = start + kSwipe;

    // Tweens run beside the coroutine, so each wait lasts at least as long as the tween before it.
    // The waits add up to kGestureSeconds: 0.1 + 0.25 + 0.3 + 0.6 + 0.2 + 0.25 + 0.3 = 2.
    Tween::Scale(transform(), Vec3(1), 0.1f);
    co_await engine::WaitForSeconds(0.1f);
    if (h) Tween::Scale(h->transform(), Vec3(1), 0.2f).SetEase(Ease::InSine);
    co_await engine::WaitForSeconds(0.25f);
    ShowSprite(clickSprite);
    co_await engine::WaitForSeconds(0.3f);
    Tween::Value(Vec3(start, 0), Vec3(handTarget_, 0), 0.2f, [self = engine::Ref<TutorialArrows>(this)](const Vec3& p) {
        if (self) self->MoveHand(Vec2(p));
    }).SetTarget(this);
    co_await engine::WaitForSeconds(0.6f);
    ShowSprite(normalSprite);
    co_await engine::WaitForSeconds(0.2f);
    if (h) Tween::Scale(h->transform(), Vec3(0), 0.2f).SetEase(Ease::InSine);
    co_await engine::WaitForSeconds(0.25f);
    Tween::Scale(transform(), Vec3(0), 0.2f);
    co_await engine::WaitForSeconds(0.3f);
    engine::Destroy(&gameObject());
}
