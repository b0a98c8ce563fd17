#pragma once
// The GameObject class alone; code includes engine/core/GameObject.h, which
// completes its templates that walk the hierarchy.
// A named, tagged object in a scene: a Transform plus components.
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentDecl.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Creates an active object at the origin, a root of the active scene (or of
    // the scene or template being built). Awake runs as components are added.
    static GameObject& Create(std::string name = "GameObject");

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const;

    bool activeSelf() const { return active_; }
    // Destroyed at the end of this frame, or being destroyed now.
    bool destroyPending() const { return destroyPending_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Component& base = ref;
        base.kindId_ = detail::ComponentTypeId<T>();
        base.hasUpdate_ = detail::DeclaresUpdate<T>();
        base.hasLateUpdate_ = detail::DeclaresLateUpdate<T>();
        Attach(std::move(component));
        return ref;
    }

    // Components of destroyed objects are never found; disabled ones are.
    template <class T> T* GetComponent() const {
        if (components_.empty()) return nullptr;
        detail::CastTable* table = detail::CurrentCastTable();
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get(), table); t && IsAlive(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (components_.empty()) return out;
        detail::CastTable* table = detail::CurrentCastTable();
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get(), table); t && IsAlive(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls OnMessage on every component; false when none handled it.
    bool SendMessage(std::string_view message);

    // First active object with that name / tag in any loaded scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    bool recyclable_ = false;  // Destroy hands it to a Recycler (Engine::MarkRecyclable)
    Scene* scene_ = nullptr;  // set on roots only; children use their root's
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t engineIndex_ = 0;
};

} // namespace engine
