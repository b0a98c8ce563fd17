#pragma once
// The templates of the static lanes, the start and end lanes, their
// decorations, presents and coins, under the resource paths below. Scene
// builders call RegisterLaneTemplates() once the content folder is set (the end
// lane's character and the strolling character come from the character models).
//
// Lane templates are laid out for a lane object standing at x = 4, where the
// generators put every lane: cell i (world x = i) is local x = i - 4.

// Registers every template below; calling it again replaces them.
void RegisterLaneTemplates();

namespace LaneTemplatePaths {

// Lanes.
inline constexpr const char* Start = "Lanes/Start";
inline constexpr const char* Pavement = "Lanes/Pavement";
inline constexpr const char* Grass = "Lanes/Grass";
inline constexpr const char* GrassPawlets = "Lanes/GrassPawlets";
inline constexpr const char* End = "Lanes/End";

// Decorations placed by tile tokens.
inline constexpr const char* TreeStandard1 = "Decor/TreeStandard1";
inline constexpr const char* TreeStandard2 = "Decor/TreeStandard2";
inline constexpr const char* TreePotted1 = "Decor/TreePotted1";
inline constexpr const char* TreePotted2 = "Decor/TreePotted2";
inline constexpr const char* TreeHedge1 = "Decor/TreeHedge1";
inline constexpr const char* TreeHedge2 = "Decor/TreeHedge2";
inline constexpr const char* FenceOne = "Decor/FenceOne";
inline constexpr const char* FenceOneRotated = "Decor/FenceOneRotated";
inline constexpr const char* FenceOneCorner = "Decor/FenceOneCorner";
inline constexpr const char* FenceTwo = "Decor/FenceTwo";
inline constexpr const char* Cone = "Decor/Cone";
inline constexpr const char* Light = "Decor/Light";
inline constexpr const char* LightTwo = "Decor/LightTwo";
inline constexpr const char* Letterbox = "Decor/Letterbox";
inline constexpr const char* Bin1 = "Decor/Bin1";
inline constexpr const char* Bin2 = "Decor/Bin2";
inline constexpr const char* Button = "Decor/Button";
inline constexpr const char* Gazebo = "Decor/Gazebo";
inline constexpr const char* BushSingle = "Decor/BushSingle";
inline constexpr const char* BushDouble1 = "Decor/BushDouble1";
inline constexpr const char* BushDouble2 = "Decor/BushDouble2";
inline constexpr const char* Bench = "Decor/Bench";
inline constexpr const char* Gate = "Decor/Gate";

// Edge hedges of pavement lanes, and the TV layout's outer scenery.
inline constexpr const char* HedgeBottom = "Decor/HedgeBottom";
inline constexpr const char* HedgeTop = "Decor/HedgeTop";
inline constexpr const char* HedgeMiddle = "Decor/HedgeMiddle";
inline constexpr const char* HedgeSingle = "Decor/HedgeSingle";
inline constexpr const char* EdgeFiller1 = "Decor/EdgeFiller1";
inline constexpr const char* EdgeFiller2 = "Decor/EdgeFiller2";
inline constexpr const char* EdgeFiller3 = "Decor/EdgeFiller3";

// Pick-ups.
inline constexpr const char* Present1 = "Pickups/Present1";
inline constexpr const char* Present2 = "Pickups/Present2";
inline constexpr const char* Present3 = "Pickups/Present3";
inline constexpr const char* Coin = "Pickups/Coin";

// A character strolling sideways, for backdrops.
inline constexpr const char* HubTrinklet = "Decor/HubTrinklet";

} // namespace LaneTemplatePaths
