#pragma once
// Plays one level file through the game's own level scene, headless, on a
// fixed frame step and seed. The planning bot reads the lanes every frame (what
// blocks, where presents and pads lie, the movers with their speeds and spawn
// timers, the trains' timers, the logs) and hops only when the hop and the next
// hops up to a safe lane stay clear of every mover. The impatient player hops
// every half second along a given route, whatever comes; the kerb-wise one hops
// every half second too, but waits on the bank until a log is in front.
#include "game/lanes/FaceDirection.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace LevelCheck {

struct PlayOptions {
    std::string contentDir;     // the game's content folder (models, sounds)
    std::uint32_t seed = 1;
    float maxSeconds = 150;     // of play, before giving up
    // Impatient: one hop along `route` every hopEvery seconds, no looking.
    bool impatient = false;
    float hopEvery = 0.5f;
    float firstHopWithin = 3.0f;  // the first hop comes after a seeded wait up to this long
    std::vector<FaceDirection> route;
    // Kerb-wise (with impatient): no fixed route. It knows the way (each hop is
    // the first of the fewest hops from where it stands that take the presents
    // left and reach the gate) and never looks at carts or trains, but standing
    // on a bank or a pad before a log river it waits until a log is in front,
    // and on a log it rides on while the cell ahead is blocked or open water
    // between pads. From a log into the next log river it hops at once.
    bool kerbWise = false;
};

struct PlayResult {
    bool won = false;
    int steps = 0;                // hops counted by the level manager
    int perfect = 0;              // the level's perfect step count
    int lanes = 0;                // lane lines
    int movingLanes = 0;          // streets, log rivers and tracks
    // The least time (s) between the player and a cart or train in any cell it
    // stood in or hopped through; infinity when it met none.
    float narrowestGap = std::numeric_limits<float>::infinity();
    int trainsMet = 0;            // train warnings given while a track lay ahead of the player
    float seconds = 0;            // of play until the end
    std::string reason;           // why it was not won within the perfect count; empty when it was
    std::vector<FaceDirection> route;  // every hop made, in order

    bool Passed() const { return won && steps <= perfect; }
};

PlayResult Play(const std::string& fileName, const std::string& text, const PlayOptions& options);

} // namespace LevelCheck
