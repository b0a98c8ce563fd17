/*
 * Covers how objects report activity, take on components, pass messages and are looked up by name
 * or tag. Activity is not cached: it is worked out by climbing the parents, and a changed flag is
 * reported to the current Engine together with the state before it. Lookups walk the loaded scenes
 * root by root, depth first, and leave out inactive subtrees.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <functional>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

// Only roots carry scene_, so this climbs to the topmost Transform and reads the scene there. With
// no Transform attached yet, the object's own field answers.
Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t && t->parent()) t = t->parent();
    return t ? t->gameObject().scene_ : scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    // Must be read before the flag flips, as the engine could not work out the old state
    // afterwards. Under an inactive parent it is false, and stays false whatever the new flag.
    const bool was = activeInHierarchy();
    active_ = active;
    Engine::Current().OnHierarchyActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    // Set before the engine hears of the component, so transform() already works in whatever
    // AttachComponent triggers. The reference stays valid through the move below, which transfers
    // ownership but not the object.
    if (auto* t = ComponentCast<Transform>(&ref)) transform_ = t;
    components_.push_back(std::move(component));
    Engine::Current().AttachComponent(*this, ref);
}

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    // A copy of Refs, because OnMessage may add or destroy components: destroyed ones read as null
    // and are skipped, added ones miss this message.
    std::vector<Ref<Component>> list;
    for (auto& c : components_) list.emplace_back(c.get());
    // OnMessage stands left of the ||, so later components still get the message after one has
    // handled it.
    for (auto& ref : list)
        if (Component* c = ref.get()) handled = c->OnMessage(message) || handled;
    return handled;
}

namespace {
GameObject* FindInTree(GameObject& object, const std::function<bool(GameObject&)>& match) {
    if (!object.activeInHierarchy()) return nullptr;
    if (match(object)) return &object;
    for (Transform* child : object.transform().children())
        if (GameObject* found = FindInTree(child->gameObject(), match)) return found;
    return nullptr;
}

void FindAllInTree(GameObject& object, const std::function<bool(GameObject&)>& match, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (match(object)) out.push_back(&object);
    for (Transform* child : object.transform().children()) FindAllInTree(child->gameObject(), match, out);
}

GameObject* FindFirst(const std::function<bool(GameObject&)>& match) {
    for (Scene* scene : Engine::Current().scenes().loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = FindInTree(*root, match)) return found;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (!name.empty() && name.find('/') != std::string_view::npos) {
        // A path from a root: "Canvas/Panel/Button".
        const std::size_t slash = name.find('/');
        // For "Canvas/Panel/Button" this looks for a root named "Canvas" and leaves "Panel/Button"
        // to Transform::Find. Only the first active root of that name is searched.
        GameObject* root = FindFirst([&](GameObject& o) { return !o.transform().parent() && o.name() == name.substr(0, slash); });
        if (!root) return nullptr;
        Transform* t = root->transform().Find(name.substr(slash + 1));
        return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
    return FindFirst([&](GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : Engine::Current().scenes().loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            FindAllInTree(*root, [&](GameObject& o) { return o.tag() == tag; }, out);
    return out;
}

} // namespace engine
