#pragma once
// The templates that need Component, GameObject and Transform all complete.
// Component.h, GameObject.h and Transform.h each include this file, so any
// one of them, included first, gives all three classes whole.
#include "engine/core/ComponentDecl.h"
#include "engine/core/GameObjectDecl.h"
#include "engine/core/TransformDecl.h"

namespace engine {

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (T* t : object->template GetComponents<T>()) out.push_back(t);
        const auto& kids = object->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().template GetComponent<T>()) return found;
    return nullptr;
}

} // namespace engine
