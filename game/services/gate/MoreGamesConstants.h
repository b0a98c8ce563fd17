#pragma once
// The maker's games and their store addresses, from content/links.json:
//   { "rate": {"google": URL, "amazon": URL},
//     "privacyPolicy": URL,
//     "otherGames": [ {"identifier": ID, "title": TEXT, "colour": [r, g, b],
//                      "google": URL, "amazon": URL, "apple": {ORIGIN_ID: URL, ...}}, ... ] }
// The application's own identifier picks the store family: ".amazonstore" at
// its end means Amazon, anything else Google Play.
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace MoreGamesConstants {

struct CampaignDetails {
    std::map<std::string, std::string> links;  // origin game's identifier -> link carrying it
    std::string getCampaignLink(const std::string& originGame) const;
};

struct GameDetails {
    std::string identifier;
    std::string title;
    engine::Vec4 colour{0.45f, 0.34f, 0.86f, 1};
    CampaignDetails appleStoreURLs;
    std::string googleStoreURL;
    std::string amazonStoreURL;
    std::string GetStoreLinkForPlatform(const std::string& originGame) const;
};

struct Links {
    GameDetails self;                 // this game: the rate links
    std::string privacyPolicy;        // the published policy
    std::vector<GameDetails> games;   // the other games, in the order they are shown
};

// This build's identifier (a setting of the build).
inline constexpr const char* kThisGame = "com.tavrin.trinklets.hop";
const std::string& ApplicationIdentifier();
void SetApplicationIdentifier(std::string identifier);

// Reads links.json from the content folder once; a missing or broken file logs one
// line naming it and leaves the tables empty.
const Links& Table();
// Parses that text (named by `file` in its log line); for tests and for Table.
Links Parse(const std::string& text, const std::string& file);
// Replaces the table (tests).
void SetTable(Links links);

// The store address of the game whose identifier is exactly toGame; empty when none.
std::string GetStoreLink(const std::string& toGame, const std::string& fromGame);

} // namespace MoreGamesConstants
