#pragma once
// The tags on trigger volumes that the player and its probes react to.
namespace ContactTags {
inline constexpr const char* Block = "Block";          // obstacles that stop a hop
inline constexpr const char* Water = "Water";          // river cells: a hop there drowns
inline constexpr const char* Log = "Log";              // a floating log
inline constexpr const char* Lilly = "Lilly";          // a lily pad
inline constexpr const char* RiverBlocker = "RiverBlocker";  // the river's ends: riding past them is fatal
inline constexpr const char* ShoppingCart = "ShoppingCart";  // carts and train cars knock the player down
inline constexpr const char* FinishGate = "FinishGate";
inline constexpr const char* Present = "Present";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Player = "Player";
} // namespace ContactTags
