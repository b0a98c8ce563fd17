#pragma once
// A lily pad on a river lane; it bobs when the player hops onto it.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class FloatingLilly : public engine::Component {
public:
    void PlayBob();

private:
    engine::Routine BobIE();
};
