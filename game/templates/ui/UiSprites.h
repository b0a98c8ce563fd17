#pragma once
// The game's UI pictures, drawn by code into one atlas the first time any is
// asked for: rounded panels, buttons and pills that slice in nine, discs, and
// the icons of the HUD (present, footsteps, star, pause, play, coin, lock).
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace UiSprites {

// Sliced: rounded corners with a soft rim and a shadow below.
inline constexpr const char* Panel = "Panel";
// Sliced: a rounded key with a darker lip along its bottom edge.
inline constexpr const char* Button = "Button";
// Sliced: fully rounded ends.
inline constexpr const char* Pill = "Pill";
// A round key with a lip, for round buttons.
inline constexpr const char* RoundButton = "RoundButton";
inline constexpr const char* Disc = "Disc";
// A soft white glow, fading out from the centre.
inline constexpr const char* Glow = "Glow";
inline constexpr const char* Present = "Present";
inline constexpr const char* Steps = "Steps";
inline constexpr const char* Star = "Star";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* Play = "Play";
inline constexpr const char* Coin = "Coin";
// A gold padlock with a grey shackle, for what is not open yet.
inline constexpr const char* Lock = "Lock";
// A wide speech bubble with its tail at the bottom middle (not sliced).
inline constexpr const char* Bubble = "Bubble";
// The parental gate's shapes: white, for tinting, each with its own outline so
// the shape tells the buttons apart as well as the colour.
inline constexpr const char* ShapeCircle = "ShapeCircle";
inline constexpr const char* ShapeSquare = "ShapeSquare";
inline constexpr const char* ShapeStar = "ShapeStar";
inline constexpr const char* ShapeTriangle = "ShapeTriangle";
// A switch, on (knob right, green) and off (knob left, grey).
inline constexpr const char* ToggleOn = "ToggleOn";
inline constexpr const char* ToggleOff = "ToggleOff";
// The tutorial's pointing hand, open and pressing.
inline constexpr const char* Hand = "Hand";
inline constexpr const char* HandPress = "HandPress";

// The sprite of that name; null (and one logged line) for a name not listed above.
std::shared_ptr<engine::Sprite> Get(const std::string& name);
// Every name above.
const std::vector<std::string>& Names();
// The atlas all of them sit in.
std::shared_ptr<engine::Texture> Atlas();

} // namespace UiSprites
