#pragma once
// One fuzz target per parser: libFuzzer calls LLVMFuzzerTestOneInput with
// arbitrary bytes (tools/fuzz), and the corpus replay (Replay.cpp) feeds it each
// corpus file as a regression run. A target returns 0; a crash, a hang, a
// sanitizer report or a thrown exception is a finding.
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);  // the parsers' complaints are expected, by the million
    return {reinterpret_cast<const char*>(data), size};
}
} // namespace fuzz
