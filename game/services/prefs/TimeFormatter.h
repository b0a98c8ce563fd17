#pragma once
// Countdown texts such as "2h 5m": days, hours, minutes and seconds, at most
// `terms` parts written; every part reached uses a term, written or not.
#include <chrono>
#include <string>

class TimeFormatter {
public:
    static std::string GetString(std::chrono::milliseconds span, int terms = 2);
};
