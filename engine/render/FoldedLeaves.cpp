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

std::uint16_t FoldedLeaves::Intern(const std::string& text) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == text) return static_cast<std::uint16_t>(i);
    names_.push_back(text);
    return static_cast<std::uint16_t>(names_.size() - 1);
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
    constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
    std::size_t parent = kUnlisted;  // this object's index in parents_, listed with its first folded piece
    for (Transform* child : children) {
        GameObject& piece = child->gameObject();
        // The indices below must fit their fields; a tree that large stays as it is.
        if (!PlainLeaf(piece) || names_.size() > 60000 || parents_.size() > 60000 ||
            piece.transform().GetSiblingIndex() > 60000) {
            Fold(piece);
            continue;
        }
        if (parent == kUnlisted) {
            parent = parents_.size();
            parents_.emplace_back(&object);
        }
        const auto* filter = piece.GetComponent<MeshFilter>();
        const auto* renderer = piece.GetComponent<MeshRenderer>();
        Leaf leaf;
        leaf.parent = static_cast<std::uint16_t>(parent);
        leaf.siblingIndex = static_cast<std::uint16_t>(piece.transform().GetSiblingIndex());
        leaf.name = Intern(piece.name());
        leaf.tag = Intern(piece.tag());
        leaf.layer = piece.layer();
        leaf.flags = static_cast<std::uint8_t>((piece.activeSelf() ? kActive : 0) | (filter->enabled() ? kFilterEnabled : 0) |
                                               (renderer->enabled() ? kRendererEnabled : 0) |
                                               (filter->mesh ? kHasMesh : 0));
        if (filter->mesh) leaf.mesh = *filter->mesh;
        leaf.position = piece.transform().localPosition();
        leaf.rotation = piece.transform().localRotation();
        leaf.scale = piece.transform().localScale();
        const std::vector<MaterialPtr>& materials = renderer->materials();
        if (materials.empty()) {
            leaf.flags |= kNoMaterials;
        } else {
            leaf.material = materials.front();
            if (materials.size() > 1) {
                leaf.extraMaterials = static_cast<std::uint32_t>(extraMaterials_.size());
                extraMaterials_.emplace_back(materials.begin() + 1, materials.end());
            }
        }
        leaves_.push_back(std::move(leaf));
        Engine::Current().DestroyImmediate(piece);
    }
}

void FoldedLeaves::Unfold() {
    std::vector<Leaf> leaves;
    leaves.swap(leaves_);
    for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) {
        GameObject* parent = parents_[it->parent].get();
        if (!parent) continue;  // destroyed while folded: its pieces went with it
        GameObject& piece = GameObject::Create(names_[it->name]);
        piece.SetTag(names_[it->tag]);
        piece.SetLayer(it->layer);
        if (!(it->flags & kActive)) piece.SetActive(false);
        Transform& t = piece.transform();
        t.SetParent(&parent->transform(), false);
        t.SetSiblingIndex(it->siblingIndex);
        t.SetLocalValues(it->position, it->rotation, it->scale);
        auto& filter = piece.AddComponent<MeshFilter>();
        if (it->flags & kHasMesh) filter.mesh = it->mesh;
        filter.SetEnabled((it->flags & kFilterEnabled) != 0);
        std::vector<MaterialPtr> materials;
        if (!(it->flags & kNoMaterials)) {
            materials.push_back(std::move(it->material));
            if (it->extraMaterials != kNone) {
                const auto& extra = extraMaterials_[it->extraMaterials];
                materials.insert(materials.end(), extra.begin(), extra.end());
            }
        }
        auto& renderer = piece.AddComponent<MeshRenderer>(std::move(materials));
        renderer.SetEnabled((it->flags & kRendererEnabled) != 0);
    }
    names_.clear();
    parents_.clear();
    extraMaterials_.clear();
}

} // namespace engine
