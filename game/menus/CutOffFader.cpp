/*
 * Runs each fade as a coroutine that moves the mask's cut-off one step per frame, starting with an
 * opening fade in Start. InTransistion is set while a fade runs and holds back the F1 and F2 keys.
 * FadeOut and FadeIn do not check it themselves, so callers must not start one during the other.
 */
#include "game/menus/CutOffFader.h"

#include "engine/input/Input.h"
#include "engine/routine/Waits.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/SoftMask.h"

void CutOffFader::Start() {
    sms = GetComponent<engine::SoftMask>();
    gir = GetComponent<engine::GraphicIgnoreRaycast>();
    FadeOut();
}

void CutOffFader::FadeOut() { StartCoroutine(FadeOutIE()); }
void CutOffFader::FadeIn() { StartCoroutine(FadeInIE()); }

engine::Routine CutOffFader::FadeOutIE() {
    InTransistion = true;
    while (sms && sms->cutOff() < 1) {
        sms->SetCutOff(sms->cutOff() + FadeSpeed);
        co_await engine::WaitForEndOfFrame();
    }
    // Steps need not land on 1: at a FadeSpeed of 0.3 from 0 the fourth gives 1.2.
    if (sms && sms->cutOff() > 1) sms->SetCutOff(1);
    InTransistion = false;
}

engine::Routine CutOffFader::FadeInIE() {
    InTransistion = true;
    while (sms && sms->cutOff() > 0) {
        sms->SetCutOff(sms->cutOff() - FadeSpeed);
        co_await engine::WaitForEndOfFrame();
    }
    // Update compares the cut-off with exactly 0, so a last step that ends below it is put back.
    if (sms && sms->cutOff() < 0) sms->SetCutOff(0);
    InTransistion = false;
}

void CutOffFader::Update() {
    if (!InTransistion) {
        if (engine::Input::GetKeyUp(engine::KeyCode::F1)) FadeOut();
        else if (engine::Input::GetKeyUp(engine::KeyCode::F2)) FadeIn();
    }
    if (sms) {
        if (gir) gir->AcceptMouse = sms->cutOff() == 0;
        sms->SetHardBlend(HardBlend);
    }
}
