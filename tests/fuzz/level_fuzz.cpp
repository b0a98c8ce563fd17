// Level files: the catalogue's parser.
#include "FuzzTarget.h"
#include "game/state/levels/LevelFormat.h"

// Parses the bytes as one level and traps when lanes outnumber MAX_LANES or a lane exceeds
// MAX_TOKENS_PER_LANE; a level without lanes passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelFormat::Level level = LevelFormat::ParseLevel(fuzz::Text(data, size), "fuzz");
    if (level.lanes.size() > static_cast<std::size_t>(LevelFormat::MAX_LANES)) __builtin_trap();
    for (const auto& lane : level.lanes)
        if (lane.tokens.size() > static_cast<std::size_t>(LevelFormat::MAX_TOKENS_PER_LANE)) __builtin_trap();
    return 0;
}
