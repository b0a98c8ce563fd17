// Tile preset files (content/presets/*.txt), as the endless course reads them.
#include "FuzzTarget.h"
#include "game/state/levels/LevelFormat.h"

// Parses the bytes as presets and traps unless there are one to MAX_LANES of them, each with one
// to MAX_TOKENS_PER_LANE tokens, so even empty input must yield a preset.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto presets = LevelFormat::ParsePresets(fuzz::Text(data, size), "fuzz");
    if (presets.empty() || presets.size() > static_cast<std::size_t>(LevelFormat::MAX_LANES)) __builtin_trap();
    for (const auto& preset : presets)
        if (preset.empty() || preset.size() > static_cast<std::size_t>(LevelFormat::MAX_TOKENS_PER_LANE)) __builtin_trap();
    return 0;
}
