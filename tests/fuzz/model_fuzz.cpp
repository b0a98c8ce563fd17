// Character models (content/characters/*.json), with the engine the templates need.
#include "FuzzTarget.h"
#include "engine/core/Engine.h"
#include "game/state/roster/CharacterModelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    engine::Engine engine;
    (void)CharacterModelLoader::FromJson(text, "Fuzz", "fuzz");
    engine.Shutdown();
    return 0;
}
