#include "engine/render/FoldedLeaves.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

enum class PartKind : std::uint8_t { Filter, Renderer, Box };

// One component of a folded piece, after its Transform.
struct Part {
    PartKind kind = PartKind::Filter;
    bool enabled = true;
    std::optional<Mesh> mesh;             // Filter
    std::vector<MaterialPtr> materials;   // Renderer
    Vec2 drawnX{0, 0};                    // Renderer
    bool isTrigger = false;               // Box
    Vec3 center{0}, size{1};              // Box
};

struct Node {
    std::string name, tag;
    int layer = 0;
    int siblingIndex = 0;  // among the parent's children once the pieces before it were folded
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::vector<Part> parts;
    std::vector<Node> children;  // in sibling order
};

// Only this object's own holder keeps it alive: no Ref anywhere.
bool Unreferenced(const Object& object) { return object.liveness().use_count() == 1; }

constexpr int kMaxDepth = 64;

bool Plain(const GameObject& object, int depth = 0) {
    if (depth > kMaxDepth || object.destroyPending() || !Unreferenced(object)) return false;
    int filters = 0, renderers = 0;
    for (const auto& c : object.components()) {
        if (!Unreferenced(*c)) return false;
        const std::type_info& kind = typeid(*c);
        if (kind == typeid(MeshFilter)) ++filters;
        else if (kind == typeid(MeshRenderer)) ++renderers;
        else if (kind != typeid(Transform) && kind != typeid(BoxCollider)) return false;
    }
    // A renderer draws its object's first filter: keep pairs whole.
    if (filters > 1 || renderers > 1) return false;
    for (const Transform* child : object.transform().children())
        if (!Plain(child->gameObject(), depth + 1)) return false;
    return true;
}

Node Record(const GameObject& object) {
    Node node;
    const Transform& t = object.transform();
    node.name = object.name();
    node.tag = object.tag();
    node.layer = object.layer();
    node.active = object.activeSelf();
    node.siblingIndex = t.GetSiblingIndex();
    node.position = t.localPosition();
    node.rotation = t.localRotation();
    node.scale = t.localScale();
    for (const auto& c : object.components()) {
        Part part;
        part.enabled = c->enabled();
        if (const auto* filter = dynamic_cast<const MeshFilter*>(c.get())) {
            part.kind = PartKind::Filter;
            part.mesh = filter->mesh;
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(c.get())) {
            part.kind = PartKind::Renderer;
            part.materials = renderer->materials();
            part.drawnX = renderer->drawnX;
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(c.get())) {
            part.kind = PartKind::Box;
            part.isTrigger = box->isTrigger;
            part.center = box->center;
            part.size = box->size;
        } else {
            continue;  // the Transform
        }
        node.parts.push_back(std::move(part));
    }
    for (const Transform* child : t.children()) node.children.push_back(Record(child->gameObject()));
    return node;
}

GameObject& Make(const Node& node, Transform& parent) {
    GameObject& object = GameObject::Create(node.name);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    if (!node.active) object.SetActive(false);
    Transform& t = object.transform();
    t.SetParent(&parent, false);
    t.SetSiblingIndex(node.siblingIndex);
    t.SetLocalValues(node.position, node.rotation, node.scale);
    for (const Part& part : node.parts) {
        Component* made = nullptr;
        switch (part.kind) {
        case PartKind::Filter: {
            auto& filter = object.AddComponent<MeshFilter>();
            filter.mesh = part.mesh;
            made = &filter;
            break;
        }
        case PartKind::Renderer: {
            auto& renderer = object.AddComponent<MeshRenderer>(part.materials);
            renderer.drawnX = part.drawnX;
            made = &renderer;
            break;
        }
        case PartKind::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.isTrigger = part.isTrigger;
            box.center = part.center;
            box.size = part.size;
            made = &box;
            break;
        }
        }
        if (!part.enabled) made->SetEnabled(false);
    }
    for (const Node& child : node.children) Make(child, t);
    return object;
}

// The exact contents of a node, for finding an equal block in the store.
template <class T> void Put(std::string& key, const T& value) {
    const std::size_t at = key.size();
    key.resize(at + sizeof value);
    std::memcpy(key.data() + at, &value, sizeof value);
}

void Put(std::string& key, const std::string& text) {
    Put(key, text.size());
    key += text;
}

void Key(std::string& key, const Node& node) {
    Put(key, node.name);
    Put(key, node.tag);
    Put(key, node.layer);
    Put(key, node.siblingIndex);
    Put(key, node.active);
    Put(key, node.position);
    Put(key, node.rotation);
    Put(key, node.scale);
    Put(key, node.parts.size());
    for (const Part& part : node.parts) {
        Put(key, part.kind);
        Put(key, part.enabled);
        Put(key, part.mesh.has_value());
        if (part.mesh) {
            Put(key, part.mesh->kind);
            Put(key, part.mesh->size);
            Put(key, part.mesh->center);
        }
        Put(key, part.materials.size());
        for (const MaterialPtr& m : part.materials) Put(key, static_cast<const void*>(m.get()));
        Put(key, part.drawnX);
        Put(key, part.isTrigger);
        Put(key, part.center);
        Put(key, part.size);
    }
    Put(key, node.children.size());
    for (const Node& child : node.children) Key(key, child);
}

std::size_t Count(const Node& node) {
    std::size_t n = 1;
    for (const Node& child : node.children) n += Count(child);
    return n;
}

} // namespace

struct FoldedLeaves::Block {
    std::vector<Node> nodes;  // in the order they were taken out
    std::size_t objects = 0;
};

namespace {

// Blocks alive in the engine, by their exact contents. A block lives while a
// folded tree holds it; its entry goes when it is found expired.
struct FoldStore {
    std::unordered_map<std::string, std::weak_ptr<const FoldedLeaves::Block>> blocks;

    std::shared_ptr<const FoldedLeaves::Block> Share(FoldedLeaves::Block&& block) {
        std::string key;
        for (const Node& node : block.nodes) Key(key, node);
        std::weak_ptr<const FoldedLeaves::Block>& slot = blocks[key];
        if (auto shared = slot.lock()) return shared;
        // Expired entries (their materials may be gone, and their addresses
        // reused) are swept now and then so the map stays as small as what is folded.
        if (blocks.size() > 64 && blocks.size() > 2 * live_) Sweep();
        auto made = std::make_shared<const FoldedLeaves::Block>(std::move(block));
        blocks[key] = made;
        ++live_;
        return made;
    }

    void Sweep() {
        for (auto it = blocks.begin(); it != blocks.end();)
            it = it->second.expired() ? blocks.erase(it) : std::next(it);
        live_ = blocks.size();
    }

    std::size_t live_ = 0;  // entries at the last sweep plus those made since
};

} // namespace

std::size_t FoldedLeaves::SharedBlockCount() {
    FoldStore& store = Engine::Current().Extension<FoldStore>();
    store.Sweep();
    return store.blocks.size();
}

void FoldedLeaves::OnDisable() {
    // A tree being destroyed goes whole.
    if (gameObject().destroyPending()) return;
    Fold(gameObject());
    parents_.shrink_to_fit();
}

void FoldedLeaves::Fold(GameObject& object) {
    Block block;
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        GameObject& piece = child->gameObject();
        if (!Plain(piece)) {
            Fold(piece);
            continue;
        }
        // Its sibling index is counted after the plain pieces before it have
        // gone; unfolding puts them back in reverse.
        block.nodes.push_back(Record(piece));
        block.objects += Count(block.nodes.back());
        Engine::Current().DestroyImmediate(piece);
    }
    if (block.nodes.empty()) return;
    folded_ += block.objects;
    parents_.emplace_back(&object, Engine::Current().Extension<FoldStore>().Share(std::move(block)));
}

void FoldedLeaves::Unfold() {
    std::vector<std::pair<Ref<GameObject>, std::shared_ptr<const Block>>> parents;
    parents.swap(parents_);
    folded_ = 0;
    for (auto& [parent, block] : parents) {
        GameObject* at = parent.get();
        if (!at) continue;  // destroyed while folded: its pieces went with it
        for (auto it = block->nodes.rbegin(); it != block->nodes.rend(); ++it) Make(*it, at->transform());
    }
}

} // namespace engine
