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
#include "game/play/CharacterMovementCheckManager.h"
#include "game/play/CharacterShadow.h"
#include "game/play/CharacterMovementCheckNode.h"
#include "game/play/CharacterTouch.h"
#include "game/play/CharacterTouchAppleTV.h"
#include "game/play/ContactTags.h"
#include "game/templates/player/PlayerEffects.h"

#include <cmath>

using engine::GameObject;
using engine::Mesh;
using engine::PrimitiveKind;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kPi = 3.14159265f;

GameObject& Child(GameObject& parent, const char* name, const Vec3& localPosition = Vec3(0)) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

void Shape(GameObject& object, PrimitiveKind kind, const Vec3& size, const Vec4& color, const char* shader = "Standard",
           const Vec3& center = Vec3(0)) {
    object.AddComponent<engine::MeshFilter>(Mesh{kind, size, center});
    auto material = std::make_shared<engine::Material>(object.name(), engine::Shader::Find(shader), color);
    object.AddComponent<engine::MeshRenderer>(std::vector<engine::MaterialPtr>{material});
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

GameObject& BuildCharacter(bool tv) {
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

    GameObject& shadow = Child(root, PlayerTemplates::Shadow, {0, 0.1f, 0});
    Shape(shadow, PrimitiveKind::Cylinder, {0.7f, 0.01f, 0.7f}, {0, 0, 0, 0.35f}, "Unlit/Transparent");
    shadow.AddComponent<CharacterShadow>();
    return root;
}

// ---- the stand-in model -----------------------------------------------------

GameObject& BuildPlaceholderModel() {
    GameObject& root = GameObject::Create("PlaceholderModel");
    GameObject& body = Child(root, "Body");
    GameObject& torso = Child(body, "Torso", {0, 0.35f, 0});
    Shape(torso, PrimitiveKind::Capsule, {0.5f, 0.7f, 0.5f}, {1.0f, 0.55f, 0.8f, 1}, "Trinklets/Trinklet Basic");
    GameObject& head = Child(body, "Head", {0, 0.8f, 0});
    Shape(head, PrimitiveKind::Sphere, {0.4f, 0.4f, 0.4f}, {1.0f, 0.8f, 0.9f, 1}, "Trinklets/Trinklet Basic");
    GameObject& nose = Child(head, "Nose", {0, 0, 0.2f});
    Shape(nose, PrimitiveKind::Sphere, {0.1f, 0.1f, 0.1f}, {0.3f, 0.2f, 0.6f, 1}, "Trinklets/Trinklet Basic");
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

GameObject& BuildSplash() {
    GameObject& root = GameObject::Create("SplashParticle");
    root.AddComponent<EffectBurst>().lifetime = 0.7f;
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2 * static_cast<float>(i) / 8;
        GameObject& drop = Child(root, "Drop", {0.45f * std::cos(a), 0.5f + 0.15f * static_cast<float>(i % 2), 0.45f * std::sin(a)});
        Shape(drop, PrimitiveKind::Sphere, Vec3(0.18f), {0.55f, 0.85f, 1.0f, 0.9f}, "Unlit/Transparent");
    }
    GameObject& ring = Child(root, "Ring", {0, 0.05f, 0});
    Shape(ring, PrimitiveKind::Cylinder, {1.1f, 0.04f, 1.1f}, {0.8f, 0.95f, 1.0f, 0.7f}, "Unlit/Transparent");
    return root;
}

GameObject& BuildWin() {
    GameObject& root = GameObject::Create("WinParticle");
    root.AddComponent<EffectBurst>().lifetime = 1.5f;
    const Vec4 colours[] = {{1, 0.85f, 0.1f, 1}, {1, 0.4f, 0.7f, 1}, {0.4f, 0.9f, 1, 1}, {0.6f, 1, 0.4f, 1}};
    for (int i = 0; i < 12; ++i) {
        const float a = kPi * 2 * static_cast<float>(i) / 12;
        GameObject& star = Child(root, "Confetti", {0.9f * std::cos(a), 1.2f + 0.3f * static_cast<float>(i % 3), 0.9f * std::sin(a)});
        star.transform().SetLocalEulerAngles({0, 45.0f * static_cast<float>(i), 45});
        Shape(star, PrimitiveKind::Box, Vec3(0.16f), colours[i % 4], "Unlit");
    }
    return root;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> PlayerTemplates::FallbackAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using engine::AnimatorCondition;
        auto c = std::make_shared<engine::AnimatorController>("PlayerFallback");
        c->AddTrigger("Step").AddInt("StepSwap").AddTrigger("BumpLeft").AddTrigger("BumpRight").AddTrigger("WaterFall");
        c->AddState("Stand", 1, true);
        c->SetPose("Stand", BodyPose(Vec3(0), Vec3(0), Vec3(0), true));
        c->AddState("Step0", 0.15f);
        c->SetPose("Step0", BodyPose({0, 0.3f, 0}, {0, 0, 6}, Vec3(0), true));
        c->AddState("Step1", 0.15f);
        c->SetPose("Step1", BodyPose({0, 0.3f, 0}, {0, 0, -6}, Vec3(0), true));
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
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void RegisterPlayerTemplates() {
    using engine::Resources;
    using engine::Template;
    // Effects and the stand-in model first: the character's template reads them.
    Resources::RegisterTemplate(PlayerTemplates::SplashParticle,
                                std::make_shared<Template>("SplashParticle", [] () -> GameObject& { return BuildSplash(); }));
    Resources::RegisterTemplate(PlayerTemplates::WinParticle,
                                std::make_shared<Template>("WinParticle", [] () -> GameObject& { return BuildWin(); }));
    Resources::RegisterTemplate(PlayerTemplates::PlaceholderModel,
                                std::make_shared<Template>("PlaceholderModel", [] () -> GameObject& { return BuildPlaceholderModel(); }));
    Resources::RegisterTemplate(PlayerTemplates::Character,
                                std::make_shared<Template>("Character", [] () -> GameObject& { return BuildCharacter(false); }));
    Resources::RegisterTemplate(PlayerTemplates::CharacterTV,
                                std::make_shared<Template>("Character", [] () -> GameObject& { return BuildCharacter(true); }));
}
