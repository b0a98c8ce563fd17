#include "engine/render/FoldedLeaves.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <typeinfo>

namespace engine {

namespace {

// Only this object's own holder keeps it alive: no Ref anywhere.
bool Unreferenced(const Object& object) { return object.liveness().use_count() == 1; }

bool PlainLeaf(const GameObject& object) {
    if (object.destroyPending() || object.transform().childCount() != 0 || object.components().size() != 3 || !Unreferenced(object)) return false;
    int filters = 0, renderers = 0;
    for (const auto& c : object.components()) {
        if (!Unreferenced(*c)) return false;
        const std::type_info& kind = typeid(*c);
        if (kind == typeid(MeshFilter)) ++filters;
        else if (kind == typeid(MeshRenderer)) ++renderers;
        else if (kind != typeid(Transform)) return false;
    }
    return filters == 1 && renderers == 1;
}

} // namespace

std::shared_ptr<const std::string> FoldedLeaves::Intern(const std::string& text) {
    for (const auto& name : names_)
        if (*name == text) return name;
    names_.push_back(std::make_shared<const std::string>(text));
    return names_.back();
}

void FoldedLeaves::OnDisable() {
    // A tree being destroyed goes whole.
    if (gameObject().destroyPending()) return;
    // Children first, so a folded piece's place among its siblings is counted
    // after the ones above it in the list have gone; unfolding goes backwards.
    Fold(gameObject());
    leaves_.shrink_to_fit();
}

void FoldedLeaves::Fold(GameObject& object) {
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        GameObject& piece = child->gameObject();
        if (!PlainLeaf(piece)) {
            Fold(piece);
            continue;
        }
        const auto* filter = piece.GetComponent<MeshFilter>();
        const auto* renderer = piece.GetComponent<MeshRenderer>();
        Leaf leaf;
        leaf.parent = &object;
        leaf.siblingIndex = piece.transform().GetSiblingIndex();
        leaf.name = Intern(piece.name());
        leaf.tag = Intern(piece.tag());
        leaf.layer = piece.layer();
        leaf.active = piece.activeSelf();
        leaf.filterEnabled = filter->enabled();
        leaf.rendererEnabled = renderer->enabled();
        leaf.hasMesh = filter->mesh.has_value();
        if (leaf.hasMesh) leaf.mesh = *filter->mesh;
        leaf.position = piece.transform().localPosition();
        leaf.rotation = piece.transform().localRotation();
        leaf.scale = piece.transform().localScale();
        leaf.materials = renderer->materials();
        leaves_.push_back(std::move(leaf));
        Engine::Current().DestroyImmediate(piece);
    }
}

void FoldedLeaves::Unfold() {
    std::vector<Leaf> leaves;
    leaves.swap(leaves_);
    for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) {
        GameObject* parent = it->parent.get();
        if (!parent) continue;  // destroyed while folded: its pieces went with it
        GameObject& piece = GameObject::Create(*it->name);
        piece.SetTag(*it->tag);
        piece.SetLayer(it->layer);
        if (!it->active) piece.SetActive(false);
        Transform& t = piece.transform();
        t.SetParent(&parent->transform(), false);
        t.SetSiblingIndex(it->siblingIndex);
        t.SetLocalValues(it->position, it->rotation, it->scale);
        auto& filter = piece.AddComponent<MeshFilter>();
        if (it->hasMesh) filter.mesh = it->mesh;
        filter.SetEnabled(it->filterEnabled);
        auto& renderer = piece.AddComponent<MeshRenderer>(std::move(it->materials));
        renderer.SetEnabled(it->rendererEnabled);
    }
}

} // namespace engine
