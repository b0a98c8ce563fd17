#pragma once
// The player's piece on the lane grid: turns, hops one cell at a time, rides
// logs, reacts to what it touches, and plays out losing and winning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "game/lanes/FaceDirection.h"
#include "game/lanes/static/PlayParticle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AnimatorController;
class AudioClip;
class AudioSource;
class Collider;
} // namespace engine
class CharacterMovementCheckManager;
class FloatingLog;
class FloatingLilly;

class Character : public engine::Component, public PickupTaker {
public:
    // The hop: movePercentage is 1 while standing.
    float movePercentage = 1;
    float moveLerpTime = 0.15f;
    float currentMoveLerpTime = 0;
    engine::Vec3 moveStartPos{0, 0, 0};
    engine::Vec3 moveEndPos{0, 0, 0};

    // The turn (Euler angles in degrees): rotatePercentage is 1 while not turning.
    float rotatePercentage = 1;
    float rotateLerpTime = 0.15f;
    float currentRotateLerpTime = 0;
    engine::Vec3 rotateStartRot{0, 0, 0};
    engine::Vec3 rotateEndRot{0, 0, 0};

    FaceDirection currentDirection = FaceDirection::Up;
    MoveType currentMoveType = MoveType::Free;
    // No further moves or turns (drowning, dying, winning).
    bool lockControl = false;
    // The hop and turn stop where they are (knocked over).
    bool lockAllMovement = false;

    engine::Ref<engine::Animator> characterAnimator;
    int selectedCharacterIndex = 0;  // handed on to the endless result panel

    engine::Ref<FloatingLog> availableLog;  // in the facing direction at the last move request
    engine::Ref<FloatingLog> currentLog;    // the log last ridden
    bool floatingOnLog = false;
    int stepAnimSwap = 0;
    // What ended this play: "water", "cart", "train" or "log" (carried off the
    // river's end); empty while the character is still going.
    std::string deathCause;

    // Settings.
    engine::Ref<CharacterMovementCheckManager> movementChecker;
    engine::TemplatePtr splashParticle;
    std::shared_ptr<engine::AudioClip> splashSound;
    // The hop and the knock-down, so every move is heard as well as seen.
    std::shared_ptr<engine::AudioClip> stepSound, bumpSound;
    engine::TemplatePtr winParticle;
    // Plays the character's sounds where there is no game audio controller (tests, tools).
    engine::Ref<engine::AudioSource> soundSource;
    // Worn when the roster gives no model (no master controller, missing content).
    engine::TemplatePtr placeholderModel;
    // Given to a model that arrives without an animator of its own.
    std::shared_ptr<const engine::AnimatorController> fallbackAnimator;

    engine::Ref<engine::GameObject> characterModel;

    // Wears the selected roster character, in full colour whatever its status.
    void LoadSelectedCharacter();
    void FaceDirectionInstantly(FaceDirection direction);
    void TurnToDirection(FaceDirection direction);
    // One step in the facing direction; every caller passes true.
    void Move(bool tap);

    FaceDirection GetCurrentFaceDirection() const { return currentDirection; }

    // Actions run once, in order, when the character object is destroyed
    // (its effects, probes and shadow go with it). Returns an id for removal.
    int AddOnDestroy(std::function<void()> action) override;
    void RemoveOnDestroy(int id);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnDestroy() override;

private:
    struct Action {
        int id;
        std::function<void()> run;
    };

    void MoveStandard();
    void MoveToLog();
    void MoveToDrown();
    void KnockedDown(engine::Collider& cart);
    void ReachedFinishGate(engine::Collider& gate);
    void PickUp(engine::Collider& pickUp, bool present);
    void Died(bool fallOver, const char* cause);
    engine::Routine DrownIE();
    engine::Routine DiedIE(bool fallOver, std::string cause);
    engine::Routine WinIE();

    // This frame's displacement of the ridden log (zero when it is gone).
    engine::Vec3 LogDisplacement() const;
    void Ride();
    void SetTrigger(const char* name);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void DestroyWithCharacter(engine::GameObject& effect);

    std::vector<Action> onDestroy_;
    int nextActionId_ = 1;
    bool winning_ = false;
};
