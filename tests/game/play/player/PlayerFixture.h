#pragma once
// Fixture for the player character: a running engine with the shipped
// character models, the player templates, a master controller on an empty
// store, and a level manager that is running and records what the character
// reports. Stand-in lane volumes are small boxes made in the test.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/play/Character.h"
#include "game/play/CharacterMovementCheckManager.h"
#include "game/play/CharacterMovementCheckNode.h"
#include "game/lanes/ContactTags.h"
#include "game/play/GameManager.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/state/master/MasterController.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/templates/player/PlayerTemplates.h"
#include "support/EngineTest.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace player_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The level manager as the character sees it: running, and keeping a record
// of every report instead of acting on it.
class RecordingManager : public GameManager {
public:
    std::vector<Vec3> moved;
    int tutorials = 0, alerts = 0, presents = 0, coins = 0, celebrations = 0, negativeSounds = 0;
    int wins = 0, losses = 0;
    double winTime = -1, loseTime = -1;

    void CharacterMoved(const Vec3& position) override { moved.push_back(position); }
    void PresentFound() override {
        ++presents;
        ++presentsFound;
    }
    void CoinFound() override { ++coins; }
    void ShowAlertPopup() override { ++alerts; }
    void ShowTutorial() override { ++tutorials; }
    void PlayEndGameCelebration() override { ++celebrations; }
    void PlayNegativeSound() override { ++negativeSounds; }
    void Win() override {
        ++wins;
        winTime = engine::Time::timeAsDouble();
    }
    void Lose() override {
        ++losses;
        loseTime = engine::Time::timeAsDouble();
    }
};

class PlayerTest : public testing_support::EngineTest {
protected:
    static constexpr float kDpi = engine::Screen::kPhoneDpi;
    static constexpr int kHopFrames = 9;  // 0.15 s at 60 frames a second

    PlayerTest() {
        engine::PlayerPrefs::DeleteAll();
        Tavrin::TavPlayerPrefs::ResetState();
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        CharacterModelLoader::Register();
        RegisterPlayerTemplates();
        engine::Screen::SetDpi(kDpi);

        engine.BeginBuild();
        master = &BuildMasterControllerObject({.tv = false, .loadContent = false});
        GameObject& managerObject = GameObject::Create("GameManager");
        manager = &managerObject.AddComponent<RecordingManager>();
        // A manager with no level of its own to lay out: it only gates play.
        manager->isMainMenuScene = true;
        manager->isLevelEditor = true;
        manager->gameRunning = true;
        engine.EndBuild();
        Frame();  // the manager has started before any character exists
    }
    ~PlayerTest() override { engine::Resources::Clear(); }

    engine::InputSystem& input() { return engine.input(); }

    // A character from the player template, standing at `position` and facing
    // `facing`, after its first frame.
    Character& Spawn(Vec3 position = {4, 0, 0}, FaceDirection facing = FaceDirection::Down, bool tv = false) {
        engine::TemplatePtr templ = engine::Resources::LoadTemplate(PlayerTemplates::CharacterPath(tv));
        GameObject& object = engine::Instantiate(*templ, position, engine::Math::Identity);
        Character* character = object.GetComponent<Character>();
        character->FaceDirectionInstantly(facing);
        Frame();
        return *character;
    }

    // A stand-in lane volume: a box of `size` standing on the ground at `position`.
    GameObject& Volume(const std::string& tag, Vec3 position, Vec3 size = {1, 1, 1}) {
        GameObject& object = GameObject::Create(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.center = {0, size.y / 2, 0};
        box.size = size;
        return object;
    }

    // A double log (two cells, one volume over both) drifting at speed × direction
    // units a second; it moves itself.
    FloatingLog& Log(Vec3 position, float speed, int direction) {
        GameObject& object = Volume(ContactTags::Log, position, {2, 1, 1});
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        FloatingLog& log = object.AddComponent<FloatingLog>();
        log.ConfigureLog(speed, direction);
        return log;
    }

    // Open water over the cells x = 0 to 9 of the lane at z.
    void Water(float z) {
        for (int x = 0; x <= 9; ++x) Volume(ContactTags::Water, {static_cast<float>(x), 0, z}, {1, 1, 0.9f});
    }

    FloatingLilly& Lilly(Vec3 position) {
        GameObject& object = Volume(ContactTags::Lilly, position, {0.8f, 1, 0.8f});
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        return object.AddComponent<FloatingLilly>();
    }

    // A press of a named button for one frame (released the next).
    void Press(const char* button) {
        input().InjectButton(button, true);
        input().InjectButton(button, false);
    }

    // Finger 0 goes down at `from`, moves by `delta` and lifts there: three frames.
    void Swipe(Vec2 delta, Vec2 from = {400, 300}) {
        input().InjectTouch(0, engine::TouchPhase::Began, from);
        if (delta != Vec2(0)) input().InjectTouch(0, engine::TouchPhase::Moved, from + delta);
        input().InjectTouch(0, engine::TouchPhase::Ended, from + delta);
        Frames(delta != Vec2(0) ? 3 : 2);
    }
    void Tap(Vec2 at = {400, 300}) { Swipe(Vec2(0), at); }

    // A swipe of `inches` at `degrees` clockwise from screen up.
    static Vec2 SwipeAt(float degrees, float inches = 1) {
        const float a = degrees * engine::Math::Deg2Rad;
        return Vec2(std::sin(a), std::cos(a)) * inches * kDpi;
    }

    // Runs frames until the character has landed (at most a second); the number run.
    int UntilLanded(Character& character) {
        int frames = 0;
        while (character.movePercentage < 1 && frames < 60) {
            Frame();
            ++frames;
        }
        return frames;
    }

    static float Yaw(const Character& character) {
        const Vec3 forward = character.transform().forward();
        return std::atan2(forward.x, forward.z) * engine::Math::Rad2Deg;
    }

    MasterController* master = nullptr;
    RecordingManager* manager = nullptr;
};

} // namespace player_test
