#pragma once
// A template (prefab): a named builder that makes a fresh object tree each time
// it is instantiated. Its builder sets the components' settings; Awake and
// OnEnable run only after the whole tree is built.
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    using Builder = std::function<GameObject&()>;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    // Runs the builder inside the caller's build scope (see Engine::Instantiate).
    GameObject& Build() const;
    // An inactive copy that never wakes, for reading a template's settings.
    GameObject& Prototype() const;

private:
    std::string name_;
    Builder builder_;
    mutable Ref<GameObject> prototype_;
};

using TemplatePtr = std::shared_ptr<const Template>;

} // namespace engine
