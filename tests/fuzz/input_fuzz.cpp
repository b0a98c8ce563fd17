// Input scripts (--input FILE).
#include "FuzzTarget.h"
#include "game/run/InputScript.h"

// Parses the bytes as an input script and traps on an event whose start frame or length is outside
// the limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScript script = InputScript::Parse(fuzz::Text(data, size));
    for (const InputEvent& e : script.events)
        if (e.frame < 0 || e.frame > InputScript::MAX_FRAME || e.frames < 1 || e.frames > InputScript::MAX_SPAN)
            __builtin_trap();
    return 0;
}
