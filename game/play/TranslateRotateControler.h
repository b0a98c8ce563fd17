#pragma once
// A keyboard fly-through for inspecting a scene: moves along and turns about
// the object's own axes while keys are held. Amounts are per frame.
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

class TranslateRotateControler : public engine::Component {
public:
    float TranslateSpeed = 1;
    float RotateSpeed = 1;
    engine::KeyCode TranslateForwardKey = engine::KeyCode::W;
    engine::KeyCode TranslateBackKey = engine::KeyCode::S;
    engine::KeyCode TranslateLeftKey = engine::KeyCode::A;
    engine::KeyCode TranslateRightKey = engine::KeyCode::D;
    engine::KeyCode TranslateUpKey = engine::KeyCode::P;
    engine::KeyCode TranslateDown = engine::KeyCode::L;
    engine::KeyCode RotateForwardKey = engine::KeyCode::UpArrow;
    engine::KeyCode RotateBackKey = engine::KeyCode::DownArrow;
    engine::KeyCode RotateLeftKey = engine::KeyCode::LeftArrow;
    engine::KeyCode RotateRightKey = engine::KeyCode::RightArrow;

protected:
    void Update() override;
};
