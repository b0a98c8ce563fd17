#pragma once
// The tile tokens the level builder offers: the order a tap cycles them in,
// which lanes take them, and the model that shows each one.
#include "game/state/levels/SegmentType.h"

#include <string>
#include <string_view>
#include <vector>

namespace BuilderTokens {

inline constexpr const char* Empty = "EMP";
inline constexpr const char* Lilly = "LIL";

// The tokens a tap on a pavement or grass tile steps through, "EMP" first.
const std::vector<std::string>& Cycle();
// One of the eighteen tokens the builder shows and exports.
bool Known(std::string_view token);
// Whether the lane kind keeps tiles at all (streets and tracks export their head alone).
bool TakesTiles(SegmentType type);
// The token a tap turns `token` into on a lane of that kind; a token outside the lane's cycle stays.
std::string Next(SegmentType type, const std::string& token);
// The template that shows the token on a tile, or null for "EMP" and tokens without one.
const char* ModelPath(std::string_view token);

} // namespace BuilderTokens
