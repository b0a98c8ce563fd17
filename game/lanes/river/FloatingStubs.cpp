// Placeholder bodies until the river lane lands; replaced by the real ones.
#include "engine/core/Time.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"

void FloatingLog::ConfigureLog(float s, int d) {
    speed = s;
    direction = d;
}
engine::Vec3 FloatingLog::GetMovementVector() const {
    return {speed * static_cast<float>(direction) * engine::Time::deltaTime(), 0, 0};
}
engine::Vec3 FloatingLog::GetNearestSegmentsPosition(const engine::Vec3& characterPos, FaceDirection) const {
    return characterPos;
}
void FloatingLog::PlayerMoveToLog() {}
void FloatingLog::PlayerMoveOffLog() {}
void FloatingLilly::PlayBob() {}
