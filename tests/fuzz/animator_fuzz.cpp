// Animator controllers (characters/Animators/*.json and the engine's own).
#include "FuzzTarget.h"
#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::AnimatorController::FromJson(fuzz::Text(data, size), "fuzz");
    return 0;
}
