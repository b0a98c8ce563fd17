/*
 * Moves the player's figure through a level: turns it, hops it from cell to cell, carries it along
 * on a log and plays out its win or death. Move asks movementChecker what lies ahead and sets up a
 * hop as a start, an end and a movePercentage of 0; Update then plays hop and turn frame by frame.
 * Trigger contacts lead to pick-ups and fates, whose timed parts run as coroutines. lockControl
 * refuses new moves and turns but lets a running hop land, while lockAllMovement stops both in
 * Update and leaves only the log ride.
 */
#include "game/play/Character.h"


#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/static/PlayParticle.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/play/CharacterMovementCheckManager.h"
#include "game/lanes/ContactTags.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameManager.h"
#include "game/services/AudioController.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/master/MasterController.h"

#include <algorithm>

using engine::GameObject;
using engine::Log;
using engine::Time;
using engine::Vec3;

namespace {

// Eases in and out: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5. The clamp holds input past
// 1 at 1.
float SmoothStep(float t) {
    t = engine::Math::Clamp01(t);
    return t * t * (3 - 2 * t);
}

MasterController* Master() { return MasterController::Instance(); }

Vec3 RoundToCell(const Vec3& p) {
    return {engine::Math::Round(p.x), engine::Math::Round(p.y), engine::Math::Round(p.z)};
}

// The object that moves a volume: its Rigidbody's object, else the volume's own.
GameObject& MoverOf(engine::Collider& volume) {
    engine::Rigidbody* body = volume.attachedRigidbody();
    return body ? body->gameObject() : volume.gameObject();
}

} // namespace

// ---- on-destroy list --------------------------------------------------------

int Character::AddOnDestroy(std::function<void()> action) {
    // Actions are known by id because std::function objects can't be compared with each other, and
    // an id stays valid when other entries are erased.
    onDestroy_.push_back({nextActionId_, std::move(action)});
    return nextActionId_++;
}

void Character::RemoveOnDestroy(int id) {
    onDestroy_.erase(std::remove_if(onDestroy_.begin(), onDestroy_.end(), [&](const Action& a) { return a.id == id; }),
                     onDestroy_.end());
}

void Character::OnDestroy() {
    // The list is moved aside first, so an action that adds or removes entries doesn't disturb the
    // loop. One added now is not run.
    auto actions = std::move(onDestroy_);
    onDestroy_.clear();
    for (auto& action : actions)
        if (action.run) action.run();
}

void Character::DestroyWithCharacter(GameObject& effect) {
    // The effect may end before the character does; the reference then tests false and nothing is
    // destroyed twice.
    engine::Ref<GameObject> ref(&effect);
    AddOnDestroy([ref] {
        if (ref) engine::Destroy(ref.get());
    });
}

// ---- creation ---------------------------------------------------------------

void Character::Awake() { LoadSelectedCharacter(); }

void Character::LoadSelectedCharacter() {
    MasterController* master = Master();
    GameObject* model = master ? master->LoadSelectedCharacter() : nullptr;
    if (!model && placeholderModel) {
        Log::Warning("Character: no roster model to wear; showing the placeholder");
        model = &engine::Instantiate(*placeholderModel);
    }
    if (!model) {
        Log::Error("Character: no model to wear");
        return;
    }
    engine::Transform& t = model->transform();
    t.SetLocalScale(transform().localScale());
    t.SetParent(&transform(), true);
    // Position and rotation are reset after parenting, so the model sits exactly on this object
    // whatever its pose was before.
    t.SetLocalPosition(Vec3(0));
    t.SetLocalRotation(engine::Math::Identity);
    // In play every character shows in full colour, whatever the roster holds of it.
    if (auto* details = model->GetComponent<CharacterDetails>()) details->MarkAsAvailable();
    characterModel = model;
}

void Character::Start() {
    // Awake has already put the model below this object, so the search covers the model's own
    // animator. Only a model without one gets the fallback.
    characterAnimator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!characterAnimator && characterModel && fallbackAnimator)
        characterAnimator = &characterModel->AddComponent<engine::Animator>(fallbackAnimator);
    moveStartPos = moveEndPos = transform().position();
}

// ---- facing -----------------------------------------------------------------

void Character::FaceDirectionInstantly(FaceDirection direction) {
    currentDirection = direction;
    rotateEndRot = Vec3(0, FaceYaw(direction), 0);
    // 1 marks the turn as finished; otherwise Update would go on turning from the old start.
    rotatePercentage = 1;
    transform().SetEulerAngles(rotateEndRot);
}

void Character::TurnToDirection(FaceDirection direction) {
    // Turns wait until a hop has landed, and asking for the current direction doesn't restart a
    // turn. A turn still running may be replaced, and the new one normally starts from the angle
    // reached so far.
    if (lockControl || movePercentage < 1 || direction == currentDirection) return;
    const FaceDirection previous = currentDirection;
    currentDirection = direction;
    currentRotateLerpTime = 0;
    rotatePercentage = 0;
    rotateEndRot = Vec3(0, FaceYaw(direction), 0);
    Vec3 start = transform().eulerAngles();
    // A half turn between the sides swings through the forward-facing side,
    // never round the back towards the camera.
    if (previous == FaceDirection::Right && direction == FaceDirection::Left) start.y = 89;
    // An exact half turn has no shorter way for the slerp to pick; one degree less makes the front
    // the shorter side.
    if (previous == FaceDirection::Left && direction == FaceDirection::Right) start.y = -89;
    rotateStartRot = start;
}

// ---- moving -----------------------------------------------------------------

void Character::Move(bool) {
    if (lockControl) return;
    CharacterMovementCheckManager* checker = movementChecker.get();
    if (!checker) Log::Warning("Character: no movement checks; every cell counts as free");
    currentMoveType = checker ? checker->GetMovementTypeForDirection(currentDirection) : MoveType::Free;
    availableLog = checker ? checker->GetFloatingLogForDirection(currentDirection) : nullptr;

    if (MasterController* master = Master()) {
        master->AchievementsAddStepsTakenTotal();
        if (currentDirection == FaceDirection::Down) master->AchievementsAddStepsTakenBackwardsTotal();
    }

    // Hopping along the same log is not leaving it, hence the comparison with the log ahead.
    if (movePercentage >= 1 && floatingOnLog && currentLog && currentLog != availableLog) currentLog->PlayerMoveOffLog();
    // A press during a hop is dropped, not queued.
    if (movePercentage < 1) return;

    switch (currentMoveType) {
    case MoveType::Free: MoveStandard(); break;
    case MoveType::Lilly: {
        FloatingLilly* pad = checker ? checker->GetFloatingLillyForDirection(currentDirection) : nullptr;
        MoveStandard();
        if (pad) pad->PlayBob();
        break;
    }
    case MoveType::Log:
        if (availableLog) {
            MoveToLog();
        } else {
            Log::Warning("Character: a \"Log\" volume without a log; hopping onto it");
            MoveStandard();
        }
        break;
    case MoveType::Drown: MoveToDrown(); break;
    case MoveType::Blocked:
        // Blocked leaves movePercentage at 1, so no hop starts. Only a blocked Up move brings up
        // the tutorial.
        if (currentDirection == FaceDirection::Up) {
            Log::Info("Show Tutorial Hand");
            if (GameManager* manager = GameManager::Instance()) manager->ShowTutorial();
        }
        break;
    }
}

void Character::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    MasterController* master = Master();
    // The shared audio controller comes first; the character's own source plays only when there is
    // none.
    if (AudioController* audio = master ? master->audioController.get() : nullptr) audio->PlayOneShot(clip, 1);
    else if (soundSource && soundSource->isActiveAndEnabled()) soundSource->PlayOneShot(clip, 1);
}

void Character::SetTrigger(const char* name) {
    if (characterAnimator) characterAnimator->SetTrigger(name);
}

void Character::MoveStandard() {
    const Vec3 here = transform().position();
    currentMoveLerpTime = 0;
    moveStartPos = here;
    // Going below 1 is what starts the hop: Update moves the character from here on, and Move and
    // TurnToDirection refuse until it lands.
    movePercentage = 0;

    // Set before the trigger, so the transition that "Step" starts already sees the value. It
    // alternates between 0 and 1 from hop to hop.
    if (characterAnimator) characterAnimator->SetInteger("StepSwap", stepAnimSwap);
    SetTrigger("Step");
    PlaySound(stepSound);
    stepAnimSwap = stepAnimSwap == 0 ? 1 : 0;

    // A hop onto a lily pad from the ground keeps this target. Side jumps off a log, and Free and
    // Drown moves, replace it below.
    if (movementChecker) moveEndPos = movementChecker->GetMoveToPosForDirection(currentDirection);

    const bool sideways = currentDirection == FaceDirection::Left || currentDirection == FaceDirection::Right;
    if (floatingOnLog && sideways) {
        // Jumping off the side of a log: the log's own speed carries the jump
        // further when it moves the same way, shorter when against it.
        const float v = LogDisplacement().x;
        float d;
        // v is the log's displacement per update. Facing Left, v = -0.05 gives -1.7, v = -0.02
        // gives -1.3, and v = 0.02 or a still log gives -0.7; Right mirrors this. The landing
        // point is not rounded to a cell.
        if (currentDirection == FaceDirection::Left) d = v < 0 ? (v < -0.04f ? -1.7f : -1.3f) : -0.7f;
        else d = v > 0 ? (v > 0.04f ? 1.7f : 1.3f) : 0.7f;
        moveEndPos = here + Vec3(d, 0, 0);
    } else if (currentMoveType == MoveType::Free || currentMoveType == MoveType::Drown) {
        // Rounding drops the fraction a log ride leaves behind: from x = 3.4, a hop straight off
        // the log lands on x = 3. Without it the character would stay off the grid.
        moveEndPos = RoundToCell(here + FaceVector(currentDirection));
    }
    // Cleared only now, because the side jump above must know that the hop began on a log.
    floatingOnLog = false;
}

void Character::MoveToLog() {
    const Vec3 here = transform().position();
    currentMoveLerpTime = 0;
    moveStartPos = here;
    movePercentage = 0;
    SetTrigger("Step");
    PlaySound(stepSound);

    // Set as the hop starts, not when it lands, so that Update already shifts the target with the
    // log while the character is in the air.
    floatingOnLog = true;
    // Compared before currentLog is replaced below, so hops along one log don't announce the same
    // arrival again.
    if (!currentLog || currentLog != availableLog) availableLog->PlayerMoveToLog();
    moveEndPos = availableLog->GetNearestSegmentsPosition(here, currentDirection);
    currentLog = availableLog;
    if (MasterController* master = Master()) master->AchivementsAddRideLogTotal();
}

void Character::MoveToDrown() {
    // Locks out further moves, but Update ignores this flag, so the hop into the water still plays
    // and DrownIE can wait for it.
    lockControl = true;
    if (GameManager* manager = GameManager::Instance()) manager->stopLogs = true;
    MoveStandard();
    StartCoroutine(DrownIE());
}

Vec3 Character::LogDisplacement() const { return currentLog ? currentLog->GetMovementVector() : Vec3(0); }

void Character::Ride() {
    // Used when no hop is playing. During a hop onto a log Update shifts moveEndPos instead; doing
    // both would count the log's motion twice.
    if (floatingOnLog) transform().SetPosition(transform().position() + LogDisplacement());
}

// ---- per frame --------------------------------------------------------------

void Character::Update() {
    // The ride goes on even when hops and turns are stopped, so a character standing on a log
    // doesn't slide off it.
    if (lockAllMovement || !LevelRunning()) {
        Ride();
        return;
    }
    const float dt = Time::deltaTime();

    if (movePercentage < 1) {
        if (floatingOnLog) moveEndPos += LogDisplacement();
        currentMoveLerpTime += dt;
        movePercentage = currentMoveLerpTime / moveLerpTime;
        // Three passes hold the character near both ends and rush it through the middle: a share
        // of 0.25 becomes 0.156, then 0.066, then 0.012. The clamp inside also keeps a long frame
        // from overshooting.
        const float s = SmoothStep(SmoothStep(SmoothStep(movePercentage)));
        transform().SetPosition(engine::Math::Lerp(moveStartPos, moveEndPos, s));
        // At 0.95 the eased value is already almost 1, so the snap to the end isn't seen. It ends
        // the hop, and CharacterMoved is told once per hop, with the exact landing place.
        if (movePercentage > 0.95f) {
            movePercentage = 1;
            transform().SetPosition(moveEndPos);
            if (GameManager* manager = GameManager::Instance()) manager->CharacterMoved(transform().position());
        }
    } else {
        Ride();
    }

    // The turn has its own clock and may overlap a hop, since Move doesn't wait for it. It is
    // linear, clamped against long frames, and snaps to the exact angle past 0.95.
    if (rotatePercentage < 1) {
        currentRotateLerpTime += dt;
        rotatePercentage = currentRotateLerpTime / rotateLerpTime;
        transform().SetRotation(glm::slerp(engine::Math::Euler(rotateStartRot), engine::Math::Euler(rotateEndRot),
                                           engine::Math::Clamp01(rotatePercentage)));
        if (rotatePercentage > 0.95f) {
            rotatePercentage = 1;
            transform().SetEulerAngles(rotateEndRot);
        }
    }
}

// ---- contacts -----------------------------------------------------------------

void Character::OnTriggerEnter(engine::Collider& other) {
    if (!LevelRunning()) return;
    if (other.CompareTag(ContactTags::ShoppingCart)) KnockedDown(other);
    else if (other.CompareTag(ContactTags::FinishGate)) ReachedFinishGate(other);
    else if (other.CompareTag(ContactTags::RiverBlocker)) Died(false, "log");
    else if (other.CompareTag(ContactTags::Present)) PickUp(other, true);
    else if (other.CompareTag(ContactTags::Coin)) PickUp(other, false);
}

void Character::KnockedDown(engine::Collider& volume) {
    GameObject& cart = MoverOf(volume);
    // The side comes from the x of the object that moves, not of the volume that was touched. A
    // cart at a larger x gives "BumpLeft"; an equal x counts as "BumpRight".
    SetTrigger(cart.transform().position().x > transform().position().x ? "BumpLeft" : "BumpRight");
    PlaySound(bumpSound);
    // Street carts and train cars share the tag; the lane's mover tells them apart.
    const bool train = volume.gameObject().GetComponentInParent<ShoppingCart>() != nullptr;
    // Only a street cart freezes the character at once. With a train the freeze comes from DiedIE,
    // 0.03 seconds later.
    if (auto* streetCart = volume.gameObject().GetComponentInParent<ShoppingCartCharacter>()) {
        streetCart->hit = true;
        lockAllMovement = true;
    }
    // Riders carry animators of their own: the cart's is the one that knows the bump.
    for (engine::Animator* animator : cart.GetComponentsInChildren<engine::Animator>()) {
        if (!animator->HasParameter("Bump")) continue;
        if (animator->HasParameter("RandomBump")) animator->SetInteger("RandomBump", engine::Random::Range(0, 2));
        animator->SetTrigger("Bump");
        break;
    }
    if (MasterController* master = Master()) master->AchievementsAddHitShoppingCartTotalTotal();
    Died(true, train ? "train" : "cart");
    // Ends the log ride; Ride works even under lockAllMovement and would carry the fallen
    // character along.
    floatingOnLog = false;
}

void Character::ReachedFinishGate(engine::Collider& gate) {
    GameManager* manager = GameManager::Instance();
    // With 2 of 3 presents found the gate only shows the alert and locks nothing, so the player
    // can go back for the last one.
    if (manager->presentsFound != manager->presentsToCollect) {
        manager->ShowAlertPopup();
        return;
    }
    // Touching the gate again during the wait in WinIE must not start a second win.
    if (winning_) return;
    winning_ = true;
    if (winParticle)
        DestroyWithCharacter(
            engine::Instantiate(*winParticle, gate.transform().position() + Vec3(0, 0, 1), engine::Math::Identity));
    StartCoroutine(WinIE());
}

void Character::PickUp(engine::Collider& volume, bool present) {
    GameManager* manager = GameManager::Instance();
    PlayParticle* pickUp = volume.gameObject().GetComponentInParent<PlayParticle>();
    // Play must come before the Destroy below, which takes the object it belongs to.
    if (pickUp) pickUp->Play(*this);
    if (present) manager->PresentFound();
    else manager->CoinFound();
    // A PlayParticle found on a parent marks the whole pick-up, so that object goes, not just the
    // volume touched.
    engine::Destroy(pickUp ? &pickUp->gameObject() : &volume.gameObject());
}

// ---- fates ----------------------------------------------------------------------

engine::Routine Character::DrownIE() {
    if (GameManager* manager = GameManager::Instance()) manager->stopLogs = true;
    while (movePercentage < 1) co_await engine::NextFrame();

    // Reached once the hop has ended, so the splash, the sinking and the death all happen at the
    // landing place.
    if (MasterController* master = Master()) master->AchievementsAddFallInWaterTotal();
    PlaySound(splashSound);
    SetTrigger("WaterFall");

    const float depth = characterModel && characterModel->CompareTag("Trinklet") ? 0.4f : 0.8f;
    // The move is relative, so the depth counts from where the character landed. Sinking takes 0.3
    // seconds; the half turn starts at 0.5 and ends at 1.0, about when DiedIE calls Lose.
    engine::Tween::Move(transform(), Vec3(0, -depth, 0), 0.3f).SetRelative();
    engine::Tween::Rotate(transform(), Vec3(0, 180, 0), 0.5f).SetEase(engine::Ease::InOutSine).SetDelay(0.5f);

    if (splashParticle)
        DestroyWithCharacter(engine::Instantiate(*splashParticle, transform().position(), engine::Math::Identity));
    Died(false, "water");
}

void Character::Died(bool fallOver, const char* cause) { StartCoroutine(DiedIE(fallOver, cause)); }

engine::Routine Character::DiedIE(bool fallOver, std::string cause) {
    GameManager* manager = GameManager::Instance();
    // Only the first death gets past this: a cart that hits a drowning character returns here.
    // SetHaveLost comes before the first wait, so no second death can slip in during it.
    if (!manager || manager->GetHaveLost()) co_return;
    deathCause = std::move(cause);  // the first fate is the one told
    lockControl = true;
    manager->SetHaveLost(true);

    if (fallOver) {
        co_await engine::WaitForSeconds(0.03f);
        // With Update stopped, the tween below has the rotation to itself; a turn still running
        // would overwrite it every frame.
        lockAllMovement = true;
        if ((manager = GameManager::Instance()) && manager->followCamera) manager->followCamera->SetEnabled(false);
        engine::Tween::Rotate(transform(), Vec3(0, 0, 0), 1.0f);
    }

    // The manager is looked up again after each wait, as it may be gone by then.
    if ((manager = GameManager::Instance())) manager->PlayNegativeSound();
    co_await engine::WaitForSeconds(1.0f);
    // Lose comes 1 second after the death, or 1.03 seconds when the character falls over.
    if ((manager = GameManager::Instance())) manager->Lose();
}

engine::Routine Character::WinIE() {
    // Locks control but not Update's movement, so the hop that touched the gate isn't frozen by
    // this step.
    lockControl = true;
    if (GameManager* manager = GameManager::Instance()) manager->PlayEndGameCelebration();
    co_await engine::WaitForSeconds(1.0f);
    if (GameManager* manager = GameManager::Instance()) manager->Win();
}
