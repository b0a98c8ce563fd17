/*
 * Answers the time from one pinned moment shared by all callers, or from the system clock while
 * none is pinned.
 */
#include "game/services/prefs/GameClock.h"

namespace {
std::optional<Tavrin::DateTime>& Pinned() {
    static std::optional<Tavrin::DateTime> pinned;
    return pinned;
}
} // namespace

Tavrin::DateTime GameClock::Now() { return Pinned() ? Pinned()->ToLocalTime() : Tavrin::DateTime::Now(); }
Tavrin::DateTime GameClock::UtcNow() { return Pinned() ? Pinned()->ToUniversalTime() : Tavrin::DateTime::UtcNow(); }
void GameClock::Pin(const Tavrin::DateTime& moment) { Pinned() = moment; }
void GameClock::Advance(std::chrono::milliseconds by) {
    // Advancing an unpinned clock first pins it at the present, so time stands still afterwards
    // until it is moved or unpinned.
    if (!Pinned()) Pinned() = Tavrin::DateTime::UtcNow();
    *Pinned() += by;
}
void GameClock::Unpin() { Pinned().reset(); }
