#pragma once
// The game process as its command line drives it: start-up through the first
// scene, then optionally a level or the endless scene entered as the menus
// would enter them, a number of frames with scripted input, and a state dump.
//   --level N        play level N (0-based) through the master controller's StartLevel
//   --endless        play the endless scene
//   --builder        open the level builder instead of the main menu
//   --levels DIR     play the level files of DIR instead of the shipped ones
//   --input FILE     scripted input (InputScript.h)
//   --dump-state F   write the state dump (StateDump.h) to F, or to standard output for "-"
//   --screenshot F   draw the last frame off-screen (no display needed) and write it to F as PNG
//   --window WxH     the window's or screenshot's size, which the game lays itself out for (default 1280x720)
//   --portrait       720x1280;  --fullscreen  a full-screen window
// Without --headless the game opens a window when there is a display or, in
// the browser, runs on its page.
// Plus the host options of engine::CommandLine. main() is this and nothing else,
// so tests can run the very same path in process.
#include <functional>
#include <string>
#include <vector>

namespace GameRun {

// args without the program name. Returns the exit status: 0 for a run that
// finished, 2 for bad arguments, a bad input file or a screenshot that
// could not be made.
int Main(const std::vector<std::string>& args, const std::string& executablePath);
// The same, with atEnd called after the last frame while its scene is still
// loaded, for tests that look at what the picture should show.
int Main(const std::vector<std::string>& args, const std::string& executablePath, const std::function<void()>& atEnd);

// The game's own options, for --help.
const char* Usage();

} // namespace GameRun
