/*
 * Turns subtrees of game objects into immutable records and back. On disable, the Refs listed by
 * holders are cleared and written down as paths, then Fold tests each child with Plain, copies it
 * with Record and destroys it, and last the Refs whose two ends both survived are set again.
 * Unfold runs Make over the records and only then resolves the remaining paths, since a path may
 * lead through pieces that were folded. Records are built bottom-up and looked up by content in a
 * FoldStore kept by the engine; the store has weak pointers only, so parents_ and bindings_ own
 * what is alive.
 */
#include "engine/render/FoldedLeaves.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

// Chooses which fields of a Part count; the others keep their defaults.
enum class PartKind : std::uint8_t { Filter, Renderer, Box, Own };

// One component of a folded piece, after its Transform.
struct Part {
    PartKind kind = PartKind::Filter;
    bool enabled = true;
    std::optional<Mesh> mesh;             // Filter
    std::vector<MaterialPtr> materials;   // Renderer
    Vec2 drawnX{0, 0};                    // Renderer
    bool isTrigger = false;               // Box
    Vec3 center{0}, size{1};              // Box
    FoldsWithPiece::Maker maker = nullptr;  // Own
    std::string saved;                      // Own
};

struct Node;

} // namespace

// Records are interned: equal pieces, and equal lists of pieces, are kept once
// in the engine's store however many folded trees hold them.
struct FoldedLeaves::Block {
    std::vector<std::shared_ptr<const Node>> nodes;  // in the order they were taken out, or in sibling order
    std::size_t objects = 0;
};

namespace {

// One folded object with its subtree. Nodes are shared between trees and const once interned, so
// nothing specific to one tree, such as a pointer to its parent, can be kept here.
struct Node {
    std::string name, tag;
    int layer = 0;
    int siblingIndex = 0;  // among the parent's children once the pieces before it were folded
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::vector<Part> parts;
    std::shared_ptr<const FoldedLeaves::Block> children;  // null when it has none
    std::size_t objects = 1;                              // itself and everything below it
};

// Only this object's own holder keeps it alive: no Ref anywhere.
bool Unreferenced(const Object& object) { return object.liveness().use_count() == 1; }

// Plain refuses deeper pieces, which also bounds the recursion in Record and Make, as they handle
// only what Plain accepted.
constexpr int kMaxDepth = 64;

// Tells whether a piece can be destroyed and rebuilt without anyone noticing through a Ref. One
// unsuitable descendant makes the whole piece fail; Fold then keeps the piece itself and tries its
// children one by one.
bool Plain(const GameObject& object, int depth = 0) {
    if (depth > kMaxDepth || object.destroyPending() || !Unreferenced(object)) return false;
    int filters = 0, renderers = 0;
    for (const auto& c : object.components()) {
        if (!Unreferenced(*c)) return false;
        const Component& component = *c;
        const std::type_info& kind = typeid(component);
        if (kind == typeid(MeshFilter)) ++filters;
        else if (kind == typeid(MeshRenderer)) ++renderers;
        else if (kind != typeid(Transform) && kind != typeid(BoxCollider)) {
            // This is a trial write whose text is thrown away: a component that cannot be written
            // now must be found out before Fold destroys anything. Record writes it again for
            // keeping.
            const auto* own = dynamic_cast<const FoldsWithPiece*>(c.get());
            std::string saved;
            if (!own || !own->FoldedMaker() || !own->WriteFolded(saved)) return false;
        }
    }
    // A renderer draws its object's first filter: keep pairs whole.
    if (filters > 1 || renderers > 1) return false;
    for (const Transform* child : object.transform().children())
        if (!Plain(child->gameObject(), depth + 1)) return false;
    return true;
}

// Declared ahead because Record needs them, while the FoldStore behind them can only be defined
// after Node and Block.
std::shared_ptr<const Node> ShareNode(Node&& node);
std::shared_ptr<const FoldedLeaves::Block> ShareBlock(FoldedLeaves::Block&& block);

// Copies a piece that Plain has accepted, children first, so that the children's block is already
// interned when this node's key is made from its address.
std::shared_ptr<const Node> Record(const GameObject& object) {
    Node node;
    const Transform& t = object.transform();
    node.name = object.name();
    node.tag = object.tag();
    node.layer = object.layer();
    node.active = object.activeSelf();
    // Read from the live tree, so for a piece directly under a folded parent it depends on which
    // earlier siblings Fold has already destroyed.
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
        } else if (const auto* own = dynamic_cast<const FoldsWithPiece*>(c.get())) {
            // The result of WriteFolded is not looked at here, because Plain got true from it just
            // before.
            part.kind = PartKind::Own;
            part.maker = own->FoldedMaker();
            own->WriteFolded(part.saved);
        } else {
            // Every object made by GameObject::Create has its own Transform, and its values are
            // stored in the node itself.
            continue;  // the Transform
        }
        node.parts.push_back(std::move(part));
    }
    if (!t.children().empty()) {
        FoldedLeaves::Block children;
        for (const Transform* child : t.children()) {
            children.nodes.push_back(Record(child->gameObject()));
            children.objects += children.nodes.back()->objects;
        }
        // A group with three childless pieces counts as 4: itself plus 3.
        node.objects += children.objects;
        node.children = ShareBlock(std::move(children));
    }
    return ShareNode(std::move(node));
}

// Rebuilds one recorded piece and everything below it under parent. Name, place and active state
// come before the components, so whatever a component does when added already sees the piece where
// it belongs.
GameObject& Make(const Node& node, Transform& parent) {
    GameObject& object = GameObject::Create(node.name);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    // Done before components are added, so that those of an inactive piece are not added to an
    // active object.
    if (!node.active) object.SetActive(false);
    Transform& t = object.transform();
    t.SetParent(&parent, false);
    t.SetSiblingIndex(node.siblingIndex);
    t.SetLocalValues(node.position, node.rotation, node.scale);
    // Parts are in the original component order, which must be kept: a Binding names a component
    // by its index in that list.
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
        case PartKind::Own: made = &part.maker(object, part.saved); break;
        case PartKind::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.isTrigger = part.isTrigger;
            box.center = part.center;
            box.size = part.size;
            made = &box;
            break;
        }
        }
        // Comes after the settings are filled in. Only the disabled state is applied, as a new
        // component is taken to be enabled.
        if (!part.enabled) made->SetEnabled(false);
    }
    // Nested children were recorded with all their siblings present, so going forward puts each at
    // the end of the list: indices 0, 1, 2 in turn. Unfold has to go backward instead.
    if (node.children)
        for (const auto& child : node.children->nodes) Make(*child, t);
    return object;
}

// The exact contents of a node, for finding an equal block in the store.
template <class T> void Put(std::string& key, const T& value) {
    const std::size_t at = key.size();
    key.resize(at + sizeof value);
    std::memcpy(key.data() + at, &value, sizeof value);
}

// The length goes first so that neighbouring texts cannot run together: name "ab" with tag "c" and
// name "a" with tag "bc" would otherwise give the same bytes.
void Put(std::string& key, const std::string& text) {
    Put(key, text.size());
    key += text;
}

// Every field of Node and Part that affects the rebuilt piece must be written here; one left out
// would let two different pieces share a record and come back alike. The objects count can be
// omitted because it follows from the children.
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
        // The flag and the counts before variable parts keep the layout unambiguous, as the length
        // does for text.
        Put(key, part.mesh.has_value());
        if (part.mesh) {
            Put(key, part.mesh->kind);
            Put(key, part.mesh->size);
            Put(key, part.mesh->center);
        }
        Put(key, part.materials.size());
        // Materials are compared by identity, not by content: two equal but separate materials
        // give two records.
        for (const MaterialPtr& m : part.materials) Put(key, static_cast<const void*>(m.get()));
        Put(key, part.drawnX);
        Put(key, part.isTrigger);
        Put(key, part.center);
        Put(key, part.size);
        // Keeps apart components whose saved bytes are equal but which are built by different
        // makers.
        Put(key, part.maker);
        Put(key, part.saved);
    }
    // Its children are interned before it: their list stands for them.
    Put(key, static_cast<const void*>(node.children.get()));
}

// Must be declared before Interned: Share finds Key by ordinary lookup where the template is
// defined, and argument-dependent lookup does not reach into this unnamed namespace.
void Key(std::string& key, const FoldedLeaves::Bindings& bindings);

// Nodes are interned first, so equal pieces have equal addresses and the list of addresses
// describes the block.
void Key(std::string& key, const FoldedLeaves::Block& block) {
    for (const auto& node : block.nodes) Put(key, static_cast<const void*>(node.get()));
}

// Records alive in the engine, by their exact contents. A record lives while
// a folded tree (or a record above it) holds it; its entry goes when it is
// found expired.
template <class T> struct Interned {
    std::unordered_map<std::string, std::weak_ptr<const T>> entries;
    std::size_t live = 0;  // entries at the last sweep plus those made since

    // Returns the living record equal to value, or moves value into a new one. The key is made
    // before that move, and value is simply dropped when a match is found.
    std::shared_ptr<const T> Share(T&& value) {
        std::string key;
        Key(key, value);
        std::weak_ptr<const T>& slot = entries[key];
        if (auto shared = slot.lock()) return shared;
        // Expired entries (their materials may be gone, and their addresses
        // reused) are swept now and then so the map stays as small as what is folded.
        if (entries.size() > 64 && entries.size() > 2 * live) Sweep();
        auto made = std::make_shared<const T>(std::move(value));
        // Looked up afresh instead of written through slot: Sweep erases expired entries, and the
        // empty one just created for this key counts as expired, which would leave slot dangling.
        entries[key] = made;
        ++live;
        return made;
    }

    void Sweep() {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.expired() ? entries.erase(it) : std::next(it);
        live = entries.size();
    }
};

struct FoldStore {
    Interned<Node> nodes;
    Interned<FoldedLeaves::Block> blocks;
    Interned<FoldedLeaves::Bindings> bindings;
};

// Marks a Binding to the object itself, so component indices stop at 254.
constexpr std::uint8_t kNoComponent = 0xff;
// Four levels of 16 bits fill the 64-bit path exactly; a deeper limit needs a wider path.
constexpr int kMaxPathDepth = 4;

// A piece's name with its component's kind, to know it again.
std::uint32_t Check(const GameObject& object, const Component* component) {
    // The hash is only compared with others made in the same run, so it need not be stable between
    // runs or platforms.
    std::uint64_t h = std::hash<std::string>{}(object.name());
    if (component) h ^= static_cast<std::uint64_t>(typeid(*component).hash_code()) * 31;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Where `target` sits below `root`: false when it is elsewhere, or too deep
// or too far along its siblings to be written down.
template <class Binding> bool Place(const GameObject& root, const Object& target, Binding& at) {
    const GameObject* object = dynamic_cast<const GameObject*>(&target);
    at.component = kNoComponent;
    if (!object) {
        const auto* component = dynamic_cast<const Component*>(&target);
        if (!component) return false;
        object = &component->gameObject();
        const auto& list = object->components();
        std::size_t i = 0;
        while (i < list.size() && list[i].get() != component) ++i;
        // An index equal to kNoComponent would read back as the object itself, so it is refused.
        if (i >= list.size() || i >= kNoComponent) return false;
        at.component = static_cast<std::uint8_t>(i);
    }
    std::uint64_t indices[kMaxPathDepth] = {};
    int depth = 0;
    // Climbs from the target to root. Running out of parents means the target is outside this
    // tree; the root itself gives depth 0 and an empty path.
    for (const Transform* t = &object->transform(); t != &root.transform(); t = t->parent()) {
        if (!t || depth == kMaxPathDepth) return false;
        const int index = t->GetSiblingIndex();
        if (index < 0 || index > 0xffff) return false;
        indices[depth++] = static_cast<std::uint64_t>(index);
    }
    at.path = 0;
    // The climb collected indices from the bottom up, and they are reversed so that the lowest 16
    // bits hold the first step below root. For child 5 of root's child 2, indices is {5, 2} and
    // path is 2 + (5 << 16) = 327682.
    for (int level = 0; level < depth; ++level) at.path |= indices[depth - 1 - level] << (16 * level);
    at.depth = static_cast<std::uint8_t>(depth);
    at.check = Check(*object, at.component == kNoComponent ? nullptr : object->components()[at.component].get());
    return true;
}

// Follows a path written by Place back down. It gives null when the tree no longer has such a
// child or component.
template <class Binding> Object* Resolve(GameObject& root, const Binding& at) {
    Transform* t = &root.transform();
    for (int level = 0; level < at.depth; ++level) {
        const int index = static_cast<int>((at.path >> (16 * level)) & 0xffff);
        if (index >= t->childCount()) return nullptr;
        t = t->GetChild(index);
    }
    GameObject& object = t->gameObject();
    const auto& list = object.components();
    Object* found = nullptr;
    if (at.component == kNoComponent) found = &object;
    else if (at.component < list.size()) found = list[at.component].get();
    const Component* component = at.component == kNoComponent ? nullptr : static_cast<Component*>(found);
    // Indices alone could land on a different piece if the tree changed while folded. The kind
    // matters too, since the setter casts the result to the Ref's type without checking.
    if (found && Check(object, component) != at.check) {
        Log::Warning("FoldedLeaves \"" + root.name() + "\": a piece a Ref pointed at is no longer where it was; the Ref stays null");
        return nullptr;
    }
    return found;
}

// Visits the parent before its children. visit must not add, remove or reorder children, as the
// live child lists are being walked.
void ForEachObject(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (Transform* child : object.transform().children()) ForEachObject(child->gameObject(), visit);
}

std::shared_ptr<const Node> ShareNode(Node&& node) {
    return Engine::Current().Extension<FoldStore>().nodes.Share(std::move(node));
}

std::shared_ptr<const FoldedLeaves::Block> ShareBlock(FoldedLeaves::Block&& block) {
    return Engine::Current().Extension<FoldStore>().blocks.Share(std::move(block));
}

} // namespace

struct FoldedLeaves::Bindings {
    std::vector<Binding> list;  // each holder, then what each of its listed Refs pointed at
};

namespace {
void Key(std::string& key, const FoldedLeaves::Bindings& bindings) {
    for (const auto& at : bindings.list) {
        // Written field by field because Binding has padding, whose bytes may differ between equal
        // values.
        Put(key, at.path);
        Put(key, at.depth);
        Put(key, at.component);
        Put(key, at.kind);
        Put(key, at.check);
    }
}
} // namespace

// Remembers a cleared Ref for the length of one OnDisable. The lives are weak pointers on purpose:
// they do not add to the use count that Unreferenced tests, so they do not stop the piece from
// folding.
struct FoldedLeaves::Held {
    std::size_t binding = 0;
    Object* target = nullptr;
    std::weak_ptr<detail::Liveness> targetLife, holderLife;
    void* slot = nullptr;
    void (*set)(void*, Object*) = nullptr;
};

// Clears the listed Refs that point into this tree and notes where they pointed. Each holder's
// entry is followed by one entry per Ref it lists, in listing order.
void FoldedLeaves::ReleaseHeldPieces(Bindings& bindings, std::vector<Held>& held) {
    GameObject& root = gameObject();
    struct Releaser final : PieceRefs {
        GameObject* root = nullptr;
        std::vector<Binding>* out = nullptr;
        std::vector<Held>* held = nullptr;
        const Component* holder = nullptr;
        bool any = false;
        void Visit(Object* target, void* slot, void (*set)(void*, Object*)) override {
            Binding at;
            if (target && Place(*root, *target, at)) {
                at.kind = Binding::Target;
                // out->size() is the index this Ref's binding gets from the push below, so the two
                // must stay in step.
                held->push_back({out->size(), target, target->liveness(), holder->liveness(), slot, set});
                set(slot, nullptr);
                any = true;
            } else {
                // Undoes what a failed Place may have written. The Ref keeps its value, and a null
                // or outside target is recorded as Untouched.
                at = Binding{};
            }
            // Pushed for null and outside targets too, because Binder matches Refs to entries
            // purely by position.
            out->push_back(at);
        }
    } releaser;
    releaser.root = &root;
    releaser.out = &bindings.list;
    releaser.held = &held;
    ForEachObject(root, [&](GameObject& object) {
        for (const auto& c : object.components()) {
            auto* holder = dynamic_cast<HoldsPieces*>(c.get());
            Binding at;
            // A holder that cannot be placed could not be found again later, so its Refs are left
            // alone and the pieces they point at stay unfolded.
            if (!holder || !IsAlive(c.get()) || !Place(root, *c, at)) continue;
            at.kind = Binding::Holder;
            bindings.list.push_back(at);
            releaser.holder = c.get();
            holder->ListPieces(releaser);
        }
    });
    // With no Ref cleared there is nothing to bind later. held is empty in that case, so no index
    // into the list is left behind.
    if (!releaser.any) bindings.list.clear();
}

// Runs after Fold and sets the Refs whose holder and target both still exist. The rest stay
// recorded for BindHeldPieces.
void FoldedLeaves::BindKeptPieces(Bindings&& bindings, const std::vector<Held>& held) {
    bool folded = false;
    for (const Held& h : held) {
        const auto target = h.targetLife.lock();
        const auto holder = h.holderLife.lock();
        // The slot lies inside the holder, so the holder must be alive before it is written; a
        // holder can itself have been folded.
        if (target && target->alive && holder && holder->alive) {
            h.set(h.slot, h.target);
            // Unfolding then leaves this Ref as it is, including any value it was given in the
            // meantime.
            bindings.list[h.binding].kind = Binding::Untouched;
        } else {
            folded = true;
        }
    }
    if (folded) bindings_ = Engine::Current().Extension<FoldStore>().bindings.Share(std::move(bindings));
    else bindings_.reset();
}

// Points the recorded Refs at the rebuilt pieces by asking each holder to list them again, which
// is why a holder must list the same Refs in the same order.
void FoldedLeaves::BindHeldPieces() {
    const std::shared_ptr<const Bindings> shared = std::move(bindings_);
    bindings_.reset();
    if (!shared) return;
    const std::vector<Binding>& bindings = shared->list;
    GameObject& root = gameObject();
    struct Binder final : PieceRefs {
        GameObject* root = nullptr;
        const std::vector<Binding>* list = nullptr;
        std::size_t next = 0, end = 0;
        void Visit(Object*, void* slot, void (*set)(void*, Object*)) override {
            // A holder that now lists more Refs than before keeps the extra ones as they are, and
            // does not read into the next holder's entries.
            if (next >= end) return;
            const Binding& at = (*list)[next++];
            if (at.kind == Binding::Target) set(slot, Resolve(*root, at));
        }
    } binder;
    binder.root = &root;
    binder.list = &bindings;
    // Takes one holder and its Refs per round. For Holder, Target, Untouched, Holder, Target the
    // first round covers entries 1 and 2 and the second entry 4. A holder that is not found has
    // its entries skipped.
    for (std::size_t i = 0; i < bindings.size();) {
        const Binding& holderAt = bindings[i++];
        std::size_t end = i;
        while (end < bindings.size() && bindings[end].kind != Binding::Holder) ++end;
        if (holderAt.kind == Binding::Holder)
            if (auto* holder = dynamic_cast<HoldsPieces*>(Resolve(root, holderAt))) {
                binder.next = i;
                binder.end = end;
                holder->ListPieces(binder);
            }
        i = end;
    }
}

// Sweeps first, since entries of dead records stay in the map and would be counted.
std::size_t FoldedLeaves::SharedBlockCount() {
    FoldStore& store = Engine::Current().Extension<FoldStore>();
    store.blocks.Sweep();
    store.nodes.Sweep();
    return store.blocks.entries.size();
}

std::size_t FoldedLeaves::SharedPieceCount() {
    FoldStore& store = Engine::Current().Extension<FoldStore>();
    store.blocks.Sweep();
    store.nodes.Sweep();
    return store.nodes.entries.size();
}

void FoldedLeaves::OnDisable() {
    // A tree being destroyed goes whole.
    if (gameObject().destroyPending()) return;
    Bindings bindings;
    std::vector<Held> held;
    // Has to come before Fold: the paths are measured on the whole tree, which is how Unfold
    // leaves it, and the cleared Refs no longer keep their pieces from being plain.
    ReleaseHeldPieces(bindings, held);
    Fold(gameObject());
    BindKeptPieces(std::move(bindings), held);
    parents_.shrink_to_fit();
}

// Folds the plain children of object into one block and goes into the others, so a parent deeper
// down gets its own entry in parents_.
void FoldedLeaves::Fold(GameObject& object) {
    Block block;
    // A copy, because destroying a piece changes the parent's own list.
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
        block.objects += block.nodes.back()->objects;
        // Must take effect at once, since the next sibling's index counts on it. With A, B, C, D
        // and only B kept, A records 0, C records 1 and D records 1.
        Engine::Current().DestroyImmediate(piece);
    }
    if (block.nodes.empty()) return;
    object.transform().ReleaseSpareChildRoom();
    folded_ += block.objects;
    parents_.emplace_back(&object, ShareBlock(std::move(block)));
}

// Does nothing when nothing is folded, so the first OnEnable and repeated calls are harmless.
void FoldedLeaves::Unfold() {
    std::vector<std::pair<Ref<GameObject>, std::shared_ptr<const Block>>> parents;
    // Emptied before any piece is made, so that a nested call cannot make the same pieces twice.
    parents.swap(parents_);
    folded_ = 0;
    for (auto& [parent, block] : parents) {
        GameObject* at = parent.get();
        if (!at) continue;  // destroyed while folded: its pieces went with it
        // Backward, to undo the removals one by one. From B alone, D goes in at 1, C at 1 and A at
        // 0, which gives A, B, C, D again.
        for (auto it = block->nodes.rbegin(); it != block->nodes.rend(); ++it) Make(**it, at->transform());
    }
    // Waits for all parents to be refilled, because the recorded indices count every sibling.
    BindHeldPieces();
}

} // namespace engine
