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
    auto material = std::make_shared<engine::Material>(object.name(), CharacterDetails::FindShader(shader), color);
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

    // A dark disc in a pale ring: it stands out on the dark road and on pale pavement alike.
    GameObject& shadow = Child(root, PlayerTemplates::Shadow, {0, 0.1f, 0});
    Shape(shadow, PrimitiveKind::Cylinder, {0.78f, 0.01f, 0.78f}, {0.05f, 0.03f, 0.12f, 0.62f}, "Unlit/Transparent");
    GameObject& ring = Child(shadow, "Ring", {0, -0.005f, 0});
    Shape(ring, PrimitiveKind::Cylinder, {0.94f, 0.01f, 0.94f}, {1, 1, 0.9f, 0.55f}, "Unlit/Transparent");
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

// Drops thrown up and out of the water in a loose crown, falling back in, and a
// ripple widening where the character went under. A piece's local position is
// its launch velocity (EffectBurst).
GameObject& BuildSplash() {
    GameObject& root = GameObject::Create("SplashParticle");
    auto& burst = root.AddComponent<EffectBurst>();
    burst.lifetime = 0.9f;
    burst.gravity = 9;
    const Vec4 white{1, 1, 1, 0.95f}, light{0.62f, 0.86f, 1.0f, 0.9f};
    constexpr int kDrops = 12;
    for (int i = 0; i < kDrops; ++i) {
        const float a = kPi * 2 * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 3)) / kDrops;
        const float out = 0.8f + 0.5f * static_cast<float>((i * 7) % 5) / 4;
        const float up = 2.4f + 1.1f * static_cast<float>((i * 3) % 4) / 3;
        GameObject& drop = Child(root, "Drop", {out * std::cos(a), up, out * std::sin(a)});
        const float size = 0.09f + 0.05f * static_cast<float>(i % 3) / 2;
        // Taller than wide: a drop in flight, not a bead.
        Shape(drop, PrimitiveKind::Sphere, {size, size * 1.4f, size}, i % 3 == 0 ? white : light, "Unlit/Transparent");
    }
    GameObject& ring = Child(root, "Ring", {0, 0.02f, 0});
    Shape(ring, PrimitiveKind::Cylinder, {0.7f, 0.02f, 0.7f}, {0.85f, 0.96f, 1.0f, 0.8f}, "Unlit/Transparent");
    return root;
}

// A four-pointed twinkle: two long thin diamonds across each other.
void Twinkle(GameObject& star, float size, const Vec4& colour) {
    for (int arm = 0; arm < 2; ++arm) {
        GameObject& squeeze = Child(star, "Arm");
        squeeze.transform().SetLocalScale(arm == 0 ? Vec3(0.38f, 1, 1) : Vec3(1, 0.38f, 1));
        GameObject& diamond = Child(squeeze, "Diamond");
        diamond.transform().SetLocalEulerAngles({0, 0, 45});
        Shape(diamond, PrimitiveKind::Box, {size * 0.71f, size * 0.71f, 0.03f}, colour, "Unlit/Transparent");
    }
}

// Confetti in several colours and gold stars, thrown high over the finish and
// fluttering down.
GameObject& BuildWin() {
    GameObject& root = GameObject::Create("WinParticle");
    auto& burst = root.AddComponent<EffectBurst>();
    burst.lifetime = 1.6f;
    burst.gravity = 7;
    burst.drag = 1.6f;
    burst.tumble = 540;
    const Vec4 colours[] = {{1, 0.3f, 0.45f, 1}, {0.3f, 0.7f, 1, 1}, {0.55f, 0.95f, 0.3f, 1},
                            {1, 0.6f, 0.1f, 1},  {0.75f, 0.4f, 1, 1}, {1, 0.9f, 0.2f, 1}};
    constexpr int kConfetti = 18;
    for (int i = 0; i < kConfetti; ++i) {
        const float a = kPi * 2 * static_cast<float>(i) / kConfetti;
        const float out = 2.4f + 1.4f * static_cast<float>((i * 5) % 7) / 6;
        const float up = 5.0f + 2.0f * static_cast<float>((i * 3) % 5) / 4;
        GameObject& piece = Child(root, "Confetti", {out * std::cos(a), up, out * std::sin(a)});
        piece.transform().SetLocalEulerAngles({30.0f * static_cast<float>(i % 4), 45.0f * static_cast<float>(i), 20});
        // Flat slips of paper: they flash as they turn.
        Shape(piece, PrimitiveKind::Box, {0.16f, 0.02f, 0.1f}, colours[i % 6], "Trinklets/Trinklet Alpha");
    }
    constexpr int kStars = 6;
    for (int i = 0; i < kStars; ++i) {
        const float a = kPi * 2 * (static_cast<float>(i) + 0.5f) / kStars;
        GameObject& star = Child(root, "Star", {1.6f * std::cos(a), 6.0f + 0.8f * static_cast<float>(i % 2), 1.6f * std::sin(a)});
        Twinkle(star, 0.42f, i % 2 == 0 ? Vec4(1, 0.86f, 0.15f, 1) : Vec4(1, 1, 0.85f, 1));
    }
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
