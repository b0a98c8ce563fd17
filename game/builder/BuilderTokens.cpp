/*
 * Ties each tile token to the model that shows it and answers what a tap or a check needs from
 * that one table. Cycle copies the tokens out of kTokens in order, and Known and Next search that
 * copy, while ModelPath searches the table itself. "LIL" is not in the table, so Known, Next and
 * ModelPath each treat it apart. Adding a row to kTokens therefore changes the tap order and the
 * set of known tokens together.
 */
#include "game/builder/BuilderTokens.h"

#include "game/templates/lanes/LaneTemplates.h"
#include "game/templates/movers/MoverTemplates.h"

#include <algorithm>

namespace BuilderTokens {

namespace {

struct TokenModel {
    const char* token;
    const char* model;
};

// In tap order; "LIL" stands apart, for rivers only.
const TokenModel kTokens[] = {
    {"EMP", nullptr},
    {"TR1", LaneTemplatePaths::TreeStandard1},
    {"TR2", LaneTemplatePaths::TreePotted1},
    {"TR3", LaneTemplatePaths::TreeHedge1},
    {"CNE", LaneTemplatePaths::Cone},
    {"FN1", LaneTemplatePaths::FenceOne},
    {"FN2", LaneTemplatePaths::FenceTwo},
    {"SL1", LaneTemplatePaths::Light},
    {"SL2", LaneTemplatePaths::LightTwo},
    {"LBX", LaneTemplatePaths::Letterbox},
    {"BIN", LaneTemplatePaths::Bin1},
    {"BUT", LaneTemplatePaths::Button},
    {"GAZ", LaneTemplatePaths::Gazebo},
    {"BU1", LaneTemplatePaths::BushSingle},
    {"BU2", LaneTemplatePaths::BushDouble1},
    {"BEN", LaneTemplatePaths::Bench},
    {"PRE", LaneTemplatePaths::Present1},
};

} // namespace

// The list is built on the first call and then kept, so the returned reference stays valid between
// calls.
const std::vector<std::string>& Cycle() {
    static const std::vector<std::string> cycle = [] {
        std::vector<std::string> tokens;
        for (const TokenModel& t : kTokens) tokens.emplace_back(t.token);
        return tokens;
    }();
    return cycle;
}

bool Known(std::string_view token) {
    if (token == Lilly) return true;
    const auto& cycle = Cycle();
    return std::find(cycle.begin(), cycle.end(), token) != cycle.end();
}

bool TakesTiles(SegmentType type) {
    return type == SegmentType::Pavement || type == SegmentType::River || type == SegmentType::Grass ||
           type == SegmentType::GrassPawlets;
}

// On grass "BEN" gives "PRE", and "PRE", the last one, wraps round to "EMP". "LIL" on grass and
// "TR1" on a river are outside those cycles and come back unchanged.
std::string Next(SegmentType type, const std::string& token) {
    if (type == SegmentType::River) {
        if (token == Empty) return Lilly;
        if (token == Lilly) return Empty;
        return token;
    }
    if (type != SegmentType::Pavement && type != SegmentType::Grass && type != SegmentType::GrassPawlets) return token;
    const auto& cycle = Cycle();
    const auto it = std::find(cycle.begin(), cycle.end(), token);
    if (it == cycle.end()) return token;
    return std::next(it) == cycle.end() ? cycle.front() : *std::next(it);
}

// Null stands both for "EMP" and for an unknown token; Known tells the two apart.
const char* ModelPath(std::string_view token) {
    if (token == Lilly) return MoverTemplates::Lilly;
    for (const TokenModel& t : kTokens)
        if (token == t.token) return t.model;
    return nullptr;
}

} // namespace BuilderTokens
