/*
 * Declares a signal whose FlashLights runs a timed sequence over two lamps, each with an optional
 * glow object.
 */
#pragma once
// A railway signal: two lamps that flash alternately while a train comes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/FoldedLeaves.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"

class TrafficLight : public engine::Component, public engine::HoldsPieces {
public:
    // Settings.
    engine::Ref<engine::MeshRenderer> lightOne;
    engine::Ref<engine::MeshRenderer> lightTwo;
    engine::Ref<engine::GameObject> lightOneGlow;
    engine::Ref<engine::GameObject> lightTwoGlow;
    engine::MaterialPtr onMat;
    engine::MaterialPtr offMat;

    // A flash lights each lamp once for this long, so the defaults give 6 × 2 × 0.3 = 3.6 seconds
    // in all.
    float flastLightTime = 0.3f;  // seconds per half cycle
    int totalFlashes = 6;

    void FlashLights();
    bool IsFlashing() const { return static_cast<bool>(flashing_); }

    void OnEnable() override;
    void ListPieces(engine::PieceRefs& refs) override {
        refs(lightOne), refs(lightTwo), refs(lightOneGlow), refs(lightTwoGlow);
    }

private:
    void SetLamps(bool oneOn, bool twoOn);
    engine::Routine FlashLightsIE();

    // Handle of the latest sequence, which FlashLights needs to stop it and IsFlashing tests.
    engine::Coroutine flashing_;
};
