#pragma once
// The player's templates: the character (phone and TV variants) with its
// probes, shadow point and sounds, its two effects, and the stand-in model and
// animator used when the roster has nothing to wear.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace PlayerTemplates {
// Resource paths, as Resources::LoadTemplate takes them.
inline constexpr const char* Character = "Player/Character";
inline constexpr const char* CharacterTV = "Player/CharacterTVOS";
inline constexpr const char* SplashParticle = "Player/SplashParticle";
inline constexpr const char* WinParticle = "Player/WinParticle";
inline constexpr const char* PlaceholderModel = "Player/PlaceholderModel";
// The splash sound's clip name; a registered clip of that name is used, else a
// silent stand-in of the same length.
inline constexpr const char* SplashClip = "Sounds/Splash";

// Names of the character's children, for scene builders and tests.
inline constexpr const char* MovementChecks = "MovementChecks";  // detaches itself when the character wakes
inline constexpr const char* Shadow = "Shadow";  // where the character's shadow hangs; sits under the character

inline const char* CharacterPath(bool tv) { return tv ? CharacterTV : Character; }

// The controller with the parameters the character drives ("Step", "StepSwap",
// "BumpLeft", "BumpRight", "WaterFall") and those of a waiting or idling model
// ("Wave", "Idle"), moving the model's "Body".
std::shared_ptr<const engine::AnimatorController> FallbackAnimator();
} // namespace PlayerTemplates

// Registers every template above with Resources. Call again after Resources::Clear.
void RegisterPlayerTemplates();
