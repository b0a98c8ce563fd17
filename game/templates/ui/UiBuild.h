#pragma once
// Small builders for the game's UI templates: elements placed on their parent,
// sprite images, and texts that read well over the moving game.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace UiBuild {

// The HUD's letters: bold, so numbers read at a glance.
inline constexpr const char* kFont = "DejaVuSans-Bold";

// The game's colours.
inline constexpr engine::Vec4 kInk{0.20f, 0.13f, 0.42f, 1};       // dark violet text
inline constexpr engine::Vec4 kCream{1.0f, 0.97f, 0.90f, 1};
inline constexpr engine::Vec4 kGreen{0.30f, 0.80f, 0.38f, 1};
inline constexpr engine::Vec4 kSky{0.36f, 0.70f, 1.0f, 1};
inline constexpr engine::Vec4 kSun{1.0f, 0.78f, 0.22f, 1};
inline constexpr engine::Vec4 kCoral{1.0f, 0.52f, 0.40f, 1};
inline constexpr engine::Vec4 kViolet{0.45f, 0.34f, 0.86f, 1};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name);
// A rectangle of that size whose pivot sits at `anchor` of the parent, moved by `position`.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);
// An element covering its parent, inset by `margin` on every side.
engine::GameObject& Stretch(engine::GameObject& parent, const std::string& name, float margin = 0);
// One of UiSprites' pictures, tinted; sliced when the sprite has a border.
engine::Image& Picture(engine::GameObject& object, const std::string& sprite, engine::Vec4 tint = {1, 1, 1, 1});
// A centred text with a soft shadow; `outline` adds a border in that colour.
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, int fontSize, engine::Vec4 colour, const std::string& text = {});
void Outline(engine::Text& text, engine::Vec4 colour, float width);

} // namespace UiBuild
