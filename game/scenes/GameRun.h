#pragma once
// The game process as its command line drives it: start-up through the first
// scene, then optionally a level or the endless scene entered as the menus
// would enter them, a number of frames with scripted input, and a state dump.
//   --level N        play level N (0-based) through the master controller's StartLevel
//   --endless        play the endless scene
//   --input FILE     scripted input (InputScript.h)
//   --dump-state F   write the state dump (StateDump.h) to F, or to standard output for "-"
// plus the host options of engine::CommandLine. main() is this and nothing else,
// so tests can run the very same path in process.
#include <string>
#include <vector>

namespace GameRun {

// args without the program name. Returns the exit status: 0 for a run that
// finished, 2 for bad arguments or a bad input file.
int Main(const std::vector<std::string>& args, const std::string& executablePath);

// The game's own options, for --help.
const char* Usage();

} // namespace GameRun
