#pragma once
// What follows a closing parental gate, as the master controller records it.
#include <cstdint>

enum class ParentalGatewayType : std::int32_t {
    RateMe = 0,     // this game's store page, for rating
    MoreGames = 1,  // another game's store page; closing the gate reopens the other games
    AdWatch = 2,    // the rewarded advert for coins
};
