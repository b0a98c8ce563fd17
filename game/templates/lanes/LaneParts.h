#pragma once
// Building blocks of the lane templates: the props library, and the helpers
// that add a tagged trigger volume (or, for the menus, a visible shape) to a
// template's object.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/state/models/PropLibrary.h"

#include <memory>
#include <string>

namespace LaneParts {

// Lane objects stand at this x (the generators' spawn offset), so cell i sits at local x = i - LaneX.
inline constexpr float LaneX = 4;
inline float CellX(int cell) { return static_cast<float>(cell) - LaneX; }

// A blocking volume fills most of its own cell and none of the next one, from
// the ground to above the player's head.
inline const engine::Vec3 BlockSize{0.8f, 1.2f, 0.8f};
inline const engine::Vec3 BlockCenter{0, 0.6f, 0};
// Pick-ups are a little smaller, so the player takes them only on their own cell.
inline const engine::Vec3 PickupSize{0.6f, 0.8f, 0.6f};
inline const engine::Vec3 PickupCenter{0, 0.4f, 0};

// The props files and the one palette every lane and mover template draws with
// (content/props/); its materials are shared, never edited after loading.
using PalettePtr = std::shared_ptr<const PropLibrary>;

engine::MaterialPtr Colour(const std::string& name, float r, float g, float b, const std::string& texture = "");

// A root object for a template.
engine::GameObject& Root(const std::string& name, const char* tag = nullptr);
// An empty child at a local position.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const engine::Vec3& position = {0, 0, 0},
                          const engine::Vec3& eulerDegrees = {0, 0, 0});
// A visible primitive filling `size` around `position` in the parent's space.
engine::GameObject& Shape(engine::GameObject& parent, const std::string& name, engine::PrimitiveKind kind,
                          const engine::Vec3& size, const engine::Vec3& position, const engine::MaterialPtr& material,
                          const engine::Vec3& eulerDegrees = {0, 0, 0});
// A trigger volume on the object; the tag goes on the object.
engine::BoxCollider& Volume(engine::GameObject& object, const char* tag, const engine::Vec3& size,
                            const engine::Vec3& center);

// Registers a template whose builder makes the root object named after the path's last part.
void Register(const char* path, engine::Template::Builder builder);
engine::TemplatePtr Find(const char* path);

// The node of that name in root's tree (depth first). When a props file could not
// be read the node is missing: an empty child of that name stands in, so the
// wiring still has something to hold.
engine::GameObject& Node(engine::GameObject& root, const std::string& name);

// Decorations, pick-ups and edge scenery (DecorTemplates.cpp).
void RegisterDecorTemplates(const PalettePtr& palette);
// A present or coin: a trigger, its tag, and a PlayParticle with an inactive sparkle.
engine::GameObject& Pickup(const std::string& name, const char* tag, const PropLibrary& props);

} // namespace LaneParts
