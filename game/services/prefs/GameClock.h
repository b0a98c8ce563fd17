#pragma once
// The wall clock the game's timers read (free gift, advert offer). Tests and
// tools can pin it; the running game leaves it alone.
#include "game/services/prefs/DateTime.h"

#include <optional>

class GameClock {
public:
    static Tavrin::DateTime Now();     // local
    static Tavrin::DateTime UtcNow();
    static void Pin(const Tavrin::DateTime& moment);
    static void Advance(std::chrono::milliseconds by);
    static void Unpin();
};
