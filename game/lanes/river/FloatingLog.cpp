/*
 * Moves a log along its river lane, resizes its two trigger boxes and bobs it as the player lands
 * or leaves. ConfigureLog sets speed and direction, and LateUpdate then carries the log along
 * until it passes minX or maxX and is destroyed. The ridden flag decides the box sizes, so it is
 * set before SetVolumes runs. Bobbing changes only the height while travel changes only x, which
 * lets both act on the same transform.
 */
#include "game/lanes/river/FloatingLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "game/lanes/river/VerticalTween.h"
#include "game/lanes/PlayState.h"

#include <algorithm>

namespace {

void SetBox(engine::BoxCollider* box, float centerX, float sizeX) {
    if (!box) return;
    box->center = {centerX, 0.5f, 0.0f};
    box->size = {sizeX, 1.0f, 1.0f};
}

} // namespace

void FloatingLog::ConfigureLog(float newSpeed, int newDirection) {
    // initialSpeed keeps the full speed, because stopping lowers speed itself and needs a constant
    // rate to do so.
    speed = initialSpeed = newSpeed;
    direction = newDirection;
    SetVolumes();
}

void FloatingLog::SetVolumes() {
    // In each case the boxes meet at the log's centre. Ridden, they cover -1 to 1; otherwise the
    // box on the side of travel is 1.8 long and the other 1.4, so a log heading toward -x covers
    // -1.8 to 1.4.
    if (ridden) {
        SetBox(leftCollider.get(), -0.5f, 1.0f);
        SetBox(rightCollider.get(), 0.5f, 1.0f);
    } else if (direction < 0) {
        SetBox(leftCollider.get(), -0.9f, 1.8f);
        SetBox(rightCollider.get(), 0.7f, 1.4f);
    } else {
        SetBox(leftCollider.get(), -0.7f, 1.4f);
        SetBox(rightCollider.get(), 0.9f, 1.8f);
    }
}

engine::Vec3 FloatingLog::GetMovementVector() const {
    if (LevelPaused()) return {0, 0, 0};
    return {speed * static_cast<float>(direction) * engine::Time::deltaTime(), 0, 0};
}

engine::Vec3 FloatingLog::GetNearestSegmentsPosition(const engine::Vec3& characterPos,
                                                     FaceDirection characterDirection) const {
    const engine::Vec3 centre = transform().position();
    // Only a log of width 2 is split into two standing places, half a unit either side of its
    // centre.
    if (width != 2) return centre;
    float d = 0.5f;
    switch (characterDirection) {
    case FaceDirection::Left: d = -0.5f; break;
    case FaceDirection::Right: d = 0.5f; break;
    case FaceDirection::Up:
    // Hopping on from another row picks the half nearer the player: with the log at x 4.2 and the
    // player at 4, the offset is -0.5 and the spot is 3.7.
    case FaceDirection::Down: d = centre.x > characterPos.x ? -0.5f : 0.5f; break;
    }
    return centre + engine::Vec3(d, 0, 0);
}

void FloatingLog::PlayerMoveToLog() {
    ridden = true;
    SetVolumes();
    StartBob(LandingDipIE());
}

void FloatingLog::PlayerMoveOffLog() {
    ridden = false;
    SetVolumes();
    StartBob(LiftIE());
}

void FloatingLog::StartBob(engine::Routine routine) {
    // Each move starts from a set height, so the one before it is dropped.
    StopCoroutine(bob_);
    // Stopping the routine does not end a tween it has already begun, so tweens owned by this log
    // are killed too.
    engine::Tween::Kill(this);
    bob_ = StartCoroutine(std::move(routine));
}

engine::Routine FloatingLog::LandingDipIE() {
    engine::Vec3 p = transform().position();
    // Heights run from 0.05 down to -0.01 and settle at 0, the resting height of a ridden log. The
    // 0.3 second wait outlasts the 0.25 second tween, so the two moves do not overlap.
    transform().SetPosition({p.x, 0.05f, p.z});
    VerticalTween::MoveBy(transform(), -0.06f, 0.25f, this);
    co_await engine::WaitForSeconds(0.3f);
    VerticalTween::MoveBy(transform(), 0.01f, 0.1f, this);
}

engine::Routine FloatingLog::LiftIE() {
    engine::Vec3 p = transform().position();
    // The reverse of the landing: from 0 up to 0.06, then back to 0.05, the height at which the
    // next landing starts.
    transform().SetPosition({p.x, 0.0f, p.z});
    VerticalTween::MoveBy(transform(), 0.06f, 0.25f, this);
    co_await engine::WaitForSeconds(0.3f);
    VerticalTween::MoveBy(transform(), -0.01f, 0.1f, this);
}

void FloatingLog::LateUpdate() {
    const PlayState* manager = PlayState::Instance();
    if (manager && manager->gamePaused) return;
    // Slows by twice the initial speed per second, so a log at full speed stops in half a second:
    // at speed 3 it loses 0.6 in a 0.1 second frame. The floor of 0 keeps it from drifting
    // backwards.
    if (manager && manager->stopLogs && speed > 0)
        speed = std::max(0.0f, speed - engine::Time::deltaTime() * 2.0f * initialSpeed);

    const engine::Vec3 position = transform().position() + GetMovementVector();
    transform().SetPosition(position);
    if (position.x < minX || position.x > maxX) engine::Destroy(gameObject());
}
