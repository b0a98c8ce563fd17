// trinklets-hop: the game. For now only the headless host runs (the window
// comes with the renderer): it starts the game as a player's launch would,
// optionally goes into a level or endless mode, and runs a number of frames
// (options: GameRun.h).
#include "game/run/GameRun.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return GameRun::Main(args, argc > 0 ? argv[0] : "trinklets-hop");
}
