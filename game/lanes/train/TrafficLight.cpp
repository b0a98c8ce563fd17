/*
 * Drives two lamps by turns through a coroutine. FlashLights starts the sequence, SetLamps applies
 * each step to materials and glows, and both lamps end dark.
 */
#include "game/lanes/train/TrafficLight.h"

#include "engine/routine/Waits.h"

void TrafficLight::OnEnable() { SetLamps(false, false); }

void TrafficLight::SetLamps(bool oneOn, bool twoOn) {
    if (lightOne) lightOne->SetMaterial(oneOn ? onMat : offMat);
    if (lightTwo) lightTwo->SetMaterial(twoOn ? onMat : offMat);
    if (lightOneGlow) lightOneGlow->SetActive(oneOn);
    if (lightTwoGlow) lightTwoGlow->SetActive(twoOn);
}

void TrafficLight::FlashLights() {
    // A sequence still under way is stopped first, or two would switch the same lamps.
    StopCoroutine(flashing_);
    flashing_ = StartCoroutine(FlashLightsIE());
}

engine::Routine TrafficLight::FlashLightsIE() {
    for (int i = 0; i < totalFlashes; ++i) {
        SetLamps(true, false);
        co_await engine::WaitForSeconds(flastLightTime);
        SetLamps(false, true);
        co_await engine::WaitForSeconds(flastLightTime);
    }
    SetLamps(false, false);
}
