#pragma once
// Moving an unusable save file out of the way, so that a fresh store can take
// its place without ever overwriting what the player had.
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace engine {

// Renames `file` to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (plus "-2", "-3"…
// if that name is taken), and each existing "<file><suffix>" companion to
// "<new name><suffix>" so the pair still belongs together. Logs the one line
// that reports the problem, naming the file and why. Returns false (after
// logging that instead) when the file could not be moved.
bool MoveAsideCorruptFile(const std::filesystem::path& file, std::string_view reason,
                          std::initializer_list<std::string_view> companionSuffixes = {});

} // namespace engine
