#include "game/lanes/river/FloatingLilly.h"

#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "game/lanes/river/VerticalTween.h"

void FloatingLilly::PlayBob() { StartCoroutine(BobIE()); }

engine::Routine FloatingLilly::BobIE() {
    // Every bob returns to where it started, so a second hop mid-bob may overlap it.
    VerticalTween::MoveBy(transform(), -0.06f, 0.1f, this);
    co_await engine::WaitForSeconds(0.16f);
    VerticalTween::MoveBy(transform(), 0.06f, 0.1f, this);
}
