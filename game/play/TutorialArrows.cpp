#include "game/play/TutorialArrows.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"

void TutorialArrows::ConfigureHand(engine::GameObject* follow, engine::Canvas* canvas) {
    followObject = follow;
    drawCanvas = canvas;
    transform().SetLocalScale(engine::Vec3(0));
    if (canvas) transform().SetParent(&canvas->transform(), false);
    StartCoroutine(GestureIE());
}

engine::Routine TutorialArrows::GestureIE() {
    transform().SetLocalScale(engine::Vec3(1));
    co_await engine::WaitForSeconds(kGestureSeconds);
    engine::Destroy(&gameObject());
}
