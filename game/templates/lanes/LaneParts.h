#pragma once
// Building blocks of the lane templates: the shared colours and the helpers
// that add a visible shape or a tagged trigger volume to a template's object.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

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

// One set of materials shared by every template (never edited after creation).
struct Palette {
    Palette();

    engine::MaterialPtr pavement, kerbTop, kerbBottom, kerbBoth, kerbStone, kerbStoneDark, startLine, verge;
    engine::MaterialPtr grass, grassPawlets, grassLip, soil, pawPrint;
    engine::MaterialPtr hedge, hedgeDark, grassEdge, grassEdgePawlets;
    engine::MaterialPtr trunk, leaves, leavesDark, leavesLight, pot, potBlue;
    engine::MaterialPtr fenceWhite, fenceWood, cone, coneStripe, metal, lamp;
    engine::MaterialPtr letterbox, slot, binGreen, binGrey, binLid, wheel;
    engine::MaterialPtr button, buttonHole, gazeboRoof, bush, flower, benchWood;
    engine::MaterialPtr gateWood, houseWall, houseRoof, rock;
    engine::MaterialPtr presentRed, presentBlue, presentPurple, ribbonGold, ribbonWhite, ribbonYellow;
    engine::MaterialPtr coin, coinInner, sparkle, sparkleWhite, halo;
    engine::MaterialPtr gateArch, gateArchTop, checkDark, checkLight, podium, bubble, alert, bunting1, bunting2;
};
using PalettePtr = std::shared_ptr<const Palette>;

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

// The edge hedge pieces: where the hedge runs on into the lanes beside it.
enum class HedgeRun { Bottom, Top, Middle, Single };
// Builds an edge piece under parent at a local position; with block true it
// carries a "Block" volume.
engine::GameObject& EdgeHedge(engine::GameObject& parent, const std::string& name, HedgeRun run,
                              const engine::Vec3& position, const engine::MaterialPtr& body,
                              const engine::MaterialPtr& top, bool block);

// Decorations, pick-ups and edge scenery (DecorTemplates.cpp).
void RegisterDecorTemplates(const PalettePtr& palette);
// A present or coin: a trigger, its tag, and a PlayParticle with an inactive sparkle.
engine::GameObject& Pickup(const std::string& name, const char* tag, const Palette& palette);

} // namespace LaneParts
