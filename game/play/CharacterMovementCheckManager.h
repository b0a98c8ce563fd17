#pragma once
// The player's four movement probes: answers, for the way the character faces,
// what lies one cell away. Starts as a child of the character, then stands on
// its own so the probes stay on the world axes while the character turns.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/lanes/FaceDirection.h"

class Character;
class CharacterMovementCheckNode;
class FloatingLog;
class FloatingLilly;

class CharacterMovementCheckManager : public engine::Component {
public:
    // Settings: the probes for Up, Down, Left and Right.
    engine::Ref<CharacterMovementCheckNode> forwardNode;
    engine::Ref<CharacterMovementCheckNode> backwardNode;
    engine::Ref<CharacterMovementCheckNode> leftNode;
    engine::Ref<CharacterMovementCheckNode> rightNode;

    engine::Ref<Character> character;

    // Each answers for the character's current facing; the argument is not consulted.
    MoveType GetMovementTypeForDirection(FaceDirection faceDirection);
    FloatingLog* GetFloatingLogForDirection(FaceDirection faceDirection);
    FloatingLilly* GetFloatingLillyForDirection(FaceDirection faceDirection);
    // The last classification's move-to position, without classifying again.
    engine::Vec3 GetMoveToPosForDirection(FaceDirection faceDirection);

    void Awake() override;
    void LateUpdate() override;

private:
    CharacterMovementCheckNode* NodeForFacing() const;
};
