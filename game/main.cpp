// trinklets-hop: the game. Starts as a player's launch would, in a window when
// there is a display (else headless), optionally straight into a level or
// endless mode; the options are in game/run/GameRun.h.
#include "game/run/GameRun.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return GameRun::Main(args, argc > 0 ? argv[0] : "trinklets-hop");
}
