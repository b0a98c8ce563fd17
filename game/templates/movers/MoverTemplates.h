#pragma once
// The moving lanes and their movers as templates: streets with carts, rivers
// with logs and lily pads, train tracks with trains and signals. Each piece is
// an object tree with its trigger volumes, kinematic bodies on what moves, and
// coloured primitive meshes sized like the real thing.
//
// Lane templates expect their root at world x = 4, where the generators put
// every lane: their children are laid out so the ten cells x 0 to 9 lie under
// the grid and the spawn points sit off both ends.
#include "engine/core/Template.h"

namespace MoverTemplates {

inline constexpr const char* Street = "Lanes/Street";
inline constexpr const char* StreetPawlets = "Lanes/StreetPawlets";
inline constexpr const char* River = "Lanes/River";
inline constexpr const char* Train = "Lanes/Train";

inline constexpr const char* Cart = "Movers/Cart";
inline constexpr const char* CartBlue = "Movers/CartBlue";
inline constexpr const char* PawletCart = "Movers/PawletCart";
inline constexpr const char* PawletCartMint = "Movers/PawletCartMint";
inline constexpr const char* Log2 = "Movers/Log2";
inline constexpr const char* Log3 = "Movers/Log3";
inline constexpr const char* Lilly = "Movers/Lilly";
inline constexpr const char* TrainCar = "Movers/TrainCar";
inline constexpr const char* TrafficLight = "Movers/TrafficLight";

// World x of every lane root.
inline constexpr float LaneOriginX = 4.0f;

// Carts and logs are drawn only between these world x, the outer sides of the
// edge hedges: they come into sight from beyond the hedge line, never out in
// the country, and leave the same way.
inline constexpr float DrawnMinX = -1.5f;
inline constexpr float DrawnMaxX = 10.5f;

// The warning clip's resource name; a registered clip of that name is used,
// else a silent stand-in of the same length.
inline constexpr const char* TrainWarningClip = "Sounds/TrainWarning";

} // namespace MoverTemplates

// Registers every template above with engine::Resources (again after Resources::Clear).
void RegisterMoverTemplates();
