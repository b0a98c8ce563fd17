#pragma once
// The Component class alone, for GameObjectDecl.h and TransformDecl.h; code
// includes engine/core/Component.h, which completes its templates.
// A piece of behaviour attached to a GameObject. The engine calls the
// lifecycle hooks below; see Engine.h for the order within a frame.
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;
class ComponentSet;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Disabled components get no Update/LateUpdate; OnEnable/OnDisable follow the flag.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The number of this component's exact class (see ComponentCast.h); 0 when
    // it was not made by AddComponent.
    std::uint32_t kindId() const { return kindId_; }

    template <class T> T* GetComponent() const;

    // Routines run on this component and stop when its object is deactivated
    // or destroyed. The first step runs before StartCoroutine returns.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Called by GameObject::SendMessage and by animation clip events.
    // Return true when the message was handled.
    virtual bool OnMessage(std::string_view message) { return false; }

protected:
    Component() = default;
    // From the constructor of a kind that is looked up every frame: the engine
    // keeps this component in `set` for its life, or only while it is enabled
    // on an active object. One set per component.
    void TrackIn(ComponentSet& set, bool onlyWhileEnabled);

public:
    // Lifecycle hooks, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentSet;
    GameObject* gameObject_ = nullptr;
    std::uint32_t kindId_ = 0;
    bool hasUpdate_ = true;  // its kind declares Update / LateUpdate
    bool hasLateUpdate_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    std::size_t slot_ = 0;  // index in the engine's component list
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t updateSlot_ = kNoSlot;  // index in the engine's list of updating components
    ComponentSet* set_ = nullptr;
    bool setWhileEnabled_ = false;
    std::size_t setSlot_ = kNoSlot;  // index in set_
};

} // namespace engine
