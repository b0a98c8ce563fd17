/*
 * Loads the link table on first use into one shared state and answers store lookups from it. Table
 * parses the file and keeps the result, even an empty one, so a failed load is not tried again;
 * SetTable puts another table in its place. Parse keeps what it can use: a text that is missing or
 * has the wrong type becomes empty. GetStoreLink finds the game, and the application identifier
 * then picks the address.
 */
#include "game/services/gate/MoreGamesConstants.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace MoreGamesConstants {

namespace {

constexpr const char* kFile = "links.json";

struct State {
    std::string identifier = kThisGame;
    // Unset until the first Table or SetTable call; a set but empty Links counts as loaded.
    std::optional<Links> table;
};
State& TheState() {
    static State state;
    return state;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first, since the subtraction would wrap round for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

GameDetails Game(const nlohmann::json& row) {
    GameDetails game;
    game.identifier = Text(row, "identifier");
    game.title = Text(row, "title");
    game.googleStoreURL = Text(row, "google");
    game.amazonStoreURL = Text(row, "amazon");
    const auto apple = row.find("apple");
    if (apple != row.end() && apple->is_object())
        for (const auto& [origin, link] : apple->items())
            if (link.is_string()) game.appleStoreURLs.links[origin] = link.get<std::string>();
    const auto colour = row.find("colour");
    // Only an array of exactly three entries is tried; without one the default colour from
    // GameDetails stays.
    if (colour != row.end() && colour->is_array() && colour->size() == 3 && engine::JsonText::ToFloat((*colour)[0], game.colour.x) &&
        engine::JsonText::ToFloat((*colour)[1], game.colour.y) && engine::JsonText::ToFloat((*colour)[2], game.colour.z))
        game.colour.w = 1;
    return game;
}

} // namespace

std::string CampaignDetails::getCampaignLink(const std::string& originGame) const {
    const auto found = links.find(originGame);
    return found != links.end() ? found->second : std::string();
}

std::string GameDetails::GetStoreLinkForPlatform(const std::string& /*originGame*/) const {
    // The default identifier ends in ".hop", so it gives the Google address. The Apple links play
    // no part here.
    return EndsWith(ApplicationIdentifier(), ".amazonstore") ? amazonStoreURL : googleStoreURL;
}

const std::string& ApplicationIdentifier() { return TheState().identifier; }
void SetApplicationIdentifier(std::string identifier) { TheState().identifier = std::move(identifier); }

Links Parse(const std::string& text, const std::string& file) {
    Links links;
    const nlohmann::json doc = engine::JsonText::Parse(text, file);
    // A discarded value is how the JSON library marks text that failed to parse; valid JSON of
    // another kind, such as a top-level array, is refused too.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(file + ": not a JSON object; no store links");
        return links;
    }
    links.privacyPolicy = Text(doc, "privacyPolicy");
    const auto rate = doc.find("rate");
    if (rate != doc.end() && rate->is_object()) {
        links.self = Game(*rate);
        // Set after Game, which fills the identifier from the row. GetStoreLink compares against
        // this one; without a "rate" object it stays empty and this game is not found.
        links.self.identifier = kThisGame;
    }
    const auto games = doc.find("otherGames");
    if (games != doc.end() && games->is_array()) {
        // Counted from 1 and raised before the check, so the log gives the entry's place in the
        // file even after earlier ones were skipped.
        int row = 0;
        for (const auto& game : *games) {
            ++row;
            if (!game.is_object() || Text(game, "identifier").empty()) {
                engine::Log::Error(file + ": otherGames entry " + std::to_string(row) + " has no identifier; skipped");
                continue;
            }
            links.games.push_back(Game(game));
        }
    }
    return links;
}

const Links& Table() {
    State& state = TheState();
    if (!state.table) {
        const std::optional<std::string> text = engine::Resources::LoadText(kFile);
        if (!text) engine::Log::Error(std::string(kFile) + ": missing from the content folder; no store links");
        state.table = text ? Parse(*text, kFile) : Links{};
    }
    return *state.table;
}

void SetTable(Links links) { TheState().table = std::move(links); }

// This game is tried first, then the others in file order, so the first of two equal identifiers
// wins.
std::string GetStoreLink(const std::string& toGame, const std::string& fromGame) {
    const Links& links = Table();
    if (toGame == links.self.identifier) return links.self.GetStoreLinkForPlatform(fromGame);
    for (const GameDetails& game : links.games)
        if (game.identifier == toGame) return game.GetStoreLinkForPlatform(fromGame);
    return {};
}

} // namespace MoreGamesConstants
