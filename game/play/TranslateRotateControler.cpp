/*
 * Sums the held keys into one move and one turn each frame, so opposite keys cancel out and an
 * idle frame leaves the transform untouched.
 */
#include "game/play/TranslateRotateControler.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Vec3;

void TranslateRotateControler::Update() {
    Vec3 move{0, 0, 0};
    if (Input::GetKey(TranslateForwardKey)) move.z += 1;
    if (Input::GetKey(TranslateBackKey)) move.z -= 1;
    if (Input::GetKey(TranslateLeftKey)) move.x -= 1;
    if (Input::GetKey(TranslateRightKey)) move.x += 1;
    if (Input::GetKey(TranslateUpKey)) move.y += 1;
    if (Input::GetKey(TranslateDown)) move.y -= 1;
    // The sum is not normalised: forward and right together go √2 times as far as either alone.
    if (move != Vec3(0)) transform().Translate(move * TranslateSpeed, false);

    Vec3 turn{0, 0, 0};
    if (Input::GetKey(RotateForwardKey)) turn.x -= 1;
    if (Input::GetKey(RotateBackKey)) turn.x += 1;
    if (Input::GetKey(RotateLeftKey)) turn.y -= 1;
    if (Input::GetKey(RotateRightKey)) turn.y += 1;
    if (turn != Vec3(0)) transform().Rotate(turn * RotateSpeed, false);
}
