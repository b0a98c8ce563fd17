/*
 * Breaks a time span into whole units, largest first; a negative span counts as zero and leftover
 * milliseconds are dropped.
 */
#include "game/services/prefs/TimeFormatter.h"

std::string TimeFormatter::GetString(std::chrono::milliseconds span, int terms) {
    using namespace std::chrono;
    if (span.count() < 0) span = milliseconds(0);
    const long long totalSeconds = duration_cast<seconds>(span).count();
    const long long d = totalSeconds / 86400;
    const long long h = totalSeconds / 3600 % 24;
    const long long m = totalSeconds / 60 % 60;
    const long long s = totalSeconds % 60;

    std::string out;
    const auto part = [&](long long value, char letter) {
        if (terms > 0) out += std::to_string(value) + letter + ' ';
        --terms;
    };
    if (d > 0) {
        part(d, 'd');
        part(h, 'h');
    } else if (h > 0) {
        part(h, 'h');
    }
    // A zero unit below a larger one is kept: 7205000 ms with two terms gives "2h 0m", and the 5
    // seconds find no term left.
    if (m > 0 || h > 0 || d > 0) part(m, 'm');
    part(s, 's');
    if (!out.empty()) out.pop_back();
    return out;
}
