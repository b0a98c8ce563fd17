#pragma once
// The loading cover's look: a full-screen violet iris that closes over the
// game, and a title card with the game's name and its presents that fades in
// once the iris has nearly closed. Dresses an object that has a LoadingCover.
namespace engine {
class GameObject;
}

namespace LoadingCoverTemplate {

inline constexpr const char* kTitle = "Trinklets Hop";

// Adds the canvas, the iris and the title card under the cover and hands them to its LoadingCover.
void Dress(engine::GameObject& cover);

} // namespace LoadingCoverTemplate
