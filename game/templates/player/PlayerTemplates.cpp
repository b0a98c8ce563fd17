#include "game/templates/player/PlayerTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/play/Character.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/play/CharacterMovementCheckManager.h"
#include "game/play/CharacterShadow.h"
#include "game/play/CharacterMovementCheckNode.h"
#include "game/play/CharacterTouch.h"
#include "game/play/CharacterTouchAppleTV.h"
#include "game/lanes/ContactTags.h"
#include "game/state/models/PropLibrary.h"
#include "game/templates/player/PlayerEffects.h"

#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

GameObject& Child(GameObject& parent, const char* name, const Vec3& localPosition = Vec3(0)) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

using PropsPtr = std::shared_ptr<const PropLibrary>;

// The top-level parts of a props file built under parent, in file order.
std::vector<GameObject*> Parts(GameObject& parent) {
    std::vector<GameObject*> parts;
    for (engine::Transform* child : parent.transform().children()) parts.push_back(&child->gameObject());
    return parts;
}

// ---- the character ----------------------------------------------------------

// Probes one cell away on the world axes. They are thin on the ground plane, so
// a probe reads the cell at its centre and a log's catch volumes reach exactly
// as far as the log says; tall, so volumes of any height in the cell count.
void AddProbes(GameObject& root, Character& character) {
    GameObject& set = Child(root, PlayerTemplates::MovementChecks);
    auto& checks = set.AddComponent<CharacterMovementCheckManager>();
    const auto probe = [&](const char* name, const Vec3& offset) {
        GameObject& node = Child(set, name, offset);
        auto& volume = node.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.center = {0, 0.5f, 0};
        volume.size = {0.1f, 1.5f, 0.1f};
        node.AddComponent<engine::Rigidbody>().isKinematic = true;
        return engine::Ref<CharacterMovementCheckNode>(&node.AddComponent<CharacterMovementCheckNode>());
    };
    checks.forwardNode = probe("Forward", {0, 0, 1});
    checks.backwardNode = probe("Backward", {0, 0, -1});
    checks.leftNode = probe("Left", {-1, 0, 0});
    checks.rightNode = probe("Right", {1, 0, 0});
    character.movementChecker = &checks;
}

GameObject& BuildCharacter(bool tv, const PropLibrary& props) {
    GameObject& root = GameObject::Create("Character");
    root.SetTag(ContactTags::Player);
    // Smaller than a cell, so the lanes beside the character don't touch it.
    auto& body = root.AddComponent<engine::BoxCollider>();
    body.isTrigger = true;
    body.center = {0, 0.4f, 0};
    body.size = {0.6f, 0.8f, 0.6f};
    root.AddComponent<engine::Rigidbody>().isKinematic = true;

    Character& character = root.AddComponent<Character>();
    character.splashParticle = engine::Resources::FindTemplate(PlayerTemplates::SplashParticle);
    character.winParticle = engine::Resources::FindTemplate(PlayerTemplates::WinParticle);
    character.placeholderModel = engine::Resources::FindTemplate(PlayerTemplates::PlaceholderModel);
    character.fallbackAnimator = PlayerTemplates::FallbackAnimator();
    character.splashSound = engine::Resources::Find<engine::AudioClip>(PlayerTemplates::SplashClip);
    if (!character.splashSound) character.splashSound = engine::AudioClip::Create(PlayerTemplates::SplashClip, 0.6);
    character.soundSource = &root.AddComponent<engine::AudioSource>();

    if (tv) root.AddComponent<CharacterTouchAppleTV>();
    else root.AddComponent<CharacterTouch>();

    AddProbes(root, character);

    // The shadow's looks come from its props file; the file names the part.
    props.Attach(root, "PlayerShadow");
    engine::Transform* found = root.transform().Find(PlayerTemplates::Shadow);
    GameObject& shadow = found ? found->gameObject() : Child(root, PlayerTemplates::Shadow, {0, 0.1f, 0});
    shadow.AddComponent<CharacterShadow>();
    return root;
}

// ---- the stand-in model -----------------------------------------------------

GameObject& BuildPlaceholderModel(const PropLibrary& props) {
    GameObject& root = GameObject::Create("PlaceholderModel");
    props.Attach(root, "PlayerPlaceholder");
    root.AddComponent<engine::Animator>(PlayerTemplates::FallbackAnimator());
    return root;
}

// Moves the model's "Body" from its rest pose (at the model's origin, unturned).
engine::AnimatorPose BodyPose(Vec3 lift, Vec3 turn, Vec3 grow, bool arc) {
    return [=](GameObject& model, float t) {
        engine::Transform* body = model.transform().Find("Body");
        if (!body) return;
        const float k = arc ? std::sin(kPi * t) : t * t * (3 - 2 * t);
        body->SetLocalPosition(lift * k);
        body->SetLocalEulerAngles(turn * k);
        body->SetLocalScale(Vec3(1) + grow * k);
    };
}

// ---- effects ----------------------------------------------------------------

// Drops thrown up and out of the water in a loose crown, falling back in, and a
// ripple widening where the character went under. A piece's local position is
// its launch velocity (EffectBurst); the shapes come from the props file.
GameObject& BuildSplash(const PropLibrary& props) {
    GameObject& root = GameObject::Create("SplashParticle");
    props.Attach(root, "SplashParticle");
    int i = 0;
    for (GameObject* drop : Parts(root)) {
        if (drop->name() != "Drop") continue;
        constexpr int kDrops = 12;
        const float a = kPi * 2 * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 3)) / kDrops;
        const float out = 0.8f + 0.5f * static_cast<float>((i * 7) % 5) / 4;
        const float up = 2.4f + 1.1f * static_cast<float>((i * 3) % 4) / 3;
        drop->transform().SetLocalPosition({out * std::cos(a), up, out * std::sin(a)});
        ++i;
    }
    // Components wake once the whole object is built: the pieces are in place by then.
    auto& burst = root.AddComponent<EffectBurst>();
    burst.lifetime = 0.9f;
    burst.gravity = 9;
    return root;
}

// Confetti in several colours and gold stars, thrown high over the finish and
// fluttering down.
GameObject& BuildWin(const PropLibrary& props) {
    GameObject& root = GameObject::Create("WinParticle");
    props.Attach(root, "WinParticle");
    int confetti = 0, stars = 0;
    for (GameObject* piece : Parts(root)) {
        if (piece->name() == "Confetti") {
            constexpr int kConfetti = 18;
            const int i = confetti++;
            const float a = kPi * 2 * static_cast<float>(i) / kConfetti;
            const float out = 2.4f + 1.4f * static_cast<float>((i * 5) % 7) / 6;
            const float up = 5.0f + 2.0f * static_cast<float>((i * 3) % 5) / 4;
            piece->transform().SetLocalPosition({out * std::cos(a), up, out * std::sin(a)});
        } else if (piece->name() == "Star") {
            constexpr int kStars = 6;
            const int i = stars++;
            const float a = kPi * 2 * (static_cast<float>(i) + 0.5f) / kStars;
            piece->transform().SetLocalPosition({1.6f * std::cos(a), 6.0f + 0.8f * static_cast<float>(i % 2), 1.6f * std::sin(a)});
        }
    }
    auto& burst = root.AddComponent<EffectBurst>();
    burst.lifetime = 1.6f;
    burst.gravity = 7;
    burst.drag = 1.6f;
    burst.tumble = 540;
    return root;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> PlayerTemplates::FallbackAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using engine::AnimatorCondition;
        auto c = std::make_shared<engine::AnimatorController>("PlayerFallback");
        c->AddTrigger("Step").AddInt("StepSwap").AddTrigger("BumpLeft").AddTrigger("BumpRight").AddTrigger("WaterFall");
        c->AddBool("Idle").AddTrigger("Wave");
        c->AddState("Stand", 1, true);
        c->SetPose("Stand", BodyPose(Vec3(0), Vec3(0), Vec3(0), true));
        // Breathing: a slow squash and stretch.
        c->AddState("Idle", 1.8f, true);
        c->SetPose("Idle", BodyPose(Vec3(0), Vec3(0), {0.05f, -0.05f, 0.05f}, true));
        // Without arms the whole figure waves: a little bounce, rocking side to side twice.
        c->AddState("Wave", 1.2f);
        c->SetPose("Wave", [](GameObject& model, float t) {
            engine::Transform* body = model.transform().Find("Body");
            if (!body) return;
            body->SetLocalPosition({0, 0.1f * std::sin(kPi * t), 0});
            body->SetLocalEulerAngles({0, 0, 14 * std::sin(4 * kPi * t)});
            body->SetLocalScale(Vec3(1));
        });
        c->AddState("Step0", 0.15f);
        // The two hops lean to opposite sides, so a run of hops alternates.
        c->SetPose("Step0", BodyPose({0, 0.3f, 0}, {8, 0, 11}, Vec3(0), true));
        c->AddState("Step1", 0.15f);
        c->SetPose("Step1", BodyPose({0, 0.3f, 0}, {8, 0, -11}, Vec3(0), true));
        c->AddState("BumpLeft", 0.35f);
        c->SetPose("BumpLeft", BodyPose(Vec3(0), {0, 0, 90}, Vec3(0), false));
        c->AddState("BumpRight", 0.35f);
        c->SetPose("BumpRight", BodyPose(Vec3(0), {0, 0, -90}, Vec3(0), false));
        c->AddState("WaterFall", 0.4f);
        c->SetPose("WaterFall", BodyPose(Vec3(0), Vec3(0), {0.15f, -0.15f, 0.15f}, true));

        c->AddAnyStateTransition("BumpLeft", {AnimatorCondition::Trigger("BumpLeft")});
        c->AddAnyStateTransition("BumpRight", {AnimatorCondition::Trigger("BumpRight")});
        c->AddAnyStateTransition("WaterFall", {AnimatorCondition::Trigger("WaterFall")});
        for (int swap = 0; swap < 2; ++swap) {
            engine::AnimatorTransition step;
            step.to = swap == 0 ? "Step0" : "Step1";
            step.conditions = {AnimatorCondition::Trigger("Step"),
                               swap == 0 ? AnimatorCondition::IntEquals("StepSwap", 0)
                                         : AnimatorCondition::IntNotEqual("StepSwap", 0)};
            step.canTransitionToSelf = true;
            c->AddTransition(step);
        }
        c->AddTransition("Step0", "Stand", {}, 1.0f);
        c->AddTransition("Step1", "Stand", {}, 1.0f);
        for (const char* from : {"Stand", "Idle"}) c->AddTransition(from, "Wave", {AnimatorCondition::Trigger("Wave")});
        c->AddTransition("Wave", "Stand", {}, 1.0f);
        c->AddTransition("Stand", "Idle", {AnimatorCondition::Bool("Idle", true)});
        c->AddTransition("Idle", "Stand", {AnimatorCondition::Bool("Idle", false)});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void RegisterPlayerTemplates() {
    using engine::Resources;
    using engine::Template;
    const PropsPtr props = PropLibrary::Load();
    // Effects and the stand-in model first: the character's template reads them.
    Resources::RegisterTemplate(PlayerTemplates::SplashParticle,
                                std::make_shared<Template>("SplashParticle", [props] () -> GameObject& { return BuildSplash(*props); }));
    Resources::RegisterTemplate(PlayerTemplates::WinParticle,
                                std::make_shared<Template>("WinParticle", [props] () -> GameObject& { return BuildWin(*props); }));
    Resources::RegisterTemplate(PlayerTemplates::PlaceholderModel,
                                std::make_shared<Template>("PlaceholderModel", [props] () -> GameObject& { return BuildPlaceholderModel(*props); }));
    Resources::RegisterTemplate(PlayerTemplates::Character,
                                std::make_shared<Template>("Character", [props] () -> GameObject& { return BuildCharacter(false, *props); }));
    Resources::RegisterTemplate(PlayerTemplates::CharacterTV,
                                std::make_shared<Template>("Character", [props] () -> GameObject& { return BuildCharacter(true, *props); }));
}
