/*
 * Hands out movers by template, reusing a parked instance where one exists and instantiating
 * otherwise. A new mover is registered with the engine under its template's index, and that index
 * comes back to Recycle, which parks the mover in the matching list. On the next Take the parked
 * mover is reset against the template's prototype by walking both trees side by side, then its
 * mover fields are copied and its references are pointed at its own parts. A mover whose tree no
 * longer fits is destroyed and the next parked one is tried.
 */
#include "game/lanes/MoverPool.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/train/ShoppingCart.h"

namespace {

using engine::Component;
using engine::GameObject;

// The object at the same place in made's tree as `inPrototype` is in prototype's.
GameObject* SamePlace(const GameObject* inPrototype, const GameObject& prototype, GameObject& made) {
    // Climbs from the part to the prototype's root, then retraces the path in made by child index
    // on the way back. For the second child of the root's first child, it finds made's first
    // child, then that one's second child. A part outside the prototype's tree runs out of parents
    // and gives null.
    if (!inPrototype) return nullptr;
    if (inPrototype == &prototype) return &made;
    const engine::Transform* parent = inPrototype->transform().parent();
    if (!parent) return nullptr;
    GameObject* madeParent = SamePlace(&parent->gameObject(), prototype, made);
    if (!madeParent) return nullptr;
    const auto& siblings = parent->children();
    const auto& madeSiblings = madeParent->transform().children();
    for (std::size_t i = 0; i < siblings.size() && i < madeSiblings.size(); ++i)
        if (siblings[i] == &inPrototype->transform()) return &madeSiblings[i]->gameObject();
    return nullptr;
}

// Finds the owning object by its place in the tree, then the component by its index there, so an
// object with two components of the same type still yields the right one. An empty reference, or
// one that leads outside the prototype, becomes null.
template <class T> engine::Ref<T> SameRef(const engine::Ref<T>& inPrototype, const GameObject& prototype, GameObject& made) {
    const T* target = inPrototype.get();
    if (!target) return nullptr;
    GameObject* object = SamePlace(&target->gameObject(), prototype, made);
    if (!object) return nullptr;
    const auto& from = target->gameObject().components();
    const auto& to = object->components();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == target) return dynamic_cast<T*>(to[i].get());
    return nullptr;
}

engine::Ref<GameObject> SameObject(const engine::Ref<GameObject>& inPrototype, const GameObject& prototype,
                                   GameObject& made) {
    return SamePlace(inPrototype.get(), prototype, made);
}

// Transforms, shown parts, enabled flags, volumes and animators, node by node.
bool RestoreTree(GameObject& made, const GameObject& fresh, bool isRoot) {
    const auto& parts = made.components();
    const auto& freshParts = fresh.components();
    const auto& children = made.transform().children();
    const auto& freshChildren = fresh.transform().children();
    // Everything below pairs parts and children by index, so the counts must agree first. A
    // mismatch deeper down is found only after the nodes above it were changed, so a false result
    // leaves made partly restored and it must not be put to use.
    if (parts.size() != freshParts.size() || children.size() != freshChildren.size()) return false;
    // The root's own active flag is left alone here; only the parts beneath it are matched to the
    // prototype.
    if (!isRoot && made.activeSelf() != fresh.activeSelf()) made.SetActive(fresh.activeSelf());
    made.SetTag(fresh.tag());
    made.SetLayer(fresh.layer());
    const engine::Transform& t = fresh.transform();
    made.transform().SetLocalValues(t.localPosition(), t.localRotation(), t.localScale());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Component& part = *parts[i];
        const Component& freshPart = *freshParts[i];
        // Equal kinds are what make the static_cast to BoxCollider below valid.
        if (part.kindId() != freshPart.kindId()) return false;
        if (part.enabled() != freshPart.enabled()) part.SetEnabled(freshPart.enabled());
        if (auto* box = dynamic_cast<engine::BoxCollider*>(&part)) {
            const auto& freshBox = static_cast<const engine::BoxCollider&>(freshPart);
            box->isTrigger = freshBox.isTrigger;
            box->center = freshBox.center;
            box->size = freshBox.size;
        } else if (auto* animator = dynamic_cast<engine::Animator*>(&part)) {
            animator->Rebind();
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!RestoreTree(children[i]->gameObject(), freshChildren[i]->gameObject(), false)) return false;
    return true;
}

} // namespace

MoverPool& MoverPool::Current() { return engine::Engine::Current().Extension<MoverPool>(); }

// The index doubles as the recycle key the engine keeps for each mover, so entries are only ever
// appended: removing or reordering them would send movers back to the wrong template's list.
int MoverPool::KindOf(const engine::TemplatePtr& source) {
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].source == source) return static_cast<int>(i);
    kinds_.push_back({source, {}});
    return static_cast<int>(kinds_.size()) - 1;
}

std::size_t MoverPool::ParkedCount() const {
    std::size_t count = 0;
    for (const Kind& kind : kinds_) count += kind.parked.size();
    return count;
}

bool MoverPool::MakeFresh(GameObject& made, const GameObject& prototype) {
    // The tree goes first because the references set below are looked up by position, which needs
    // both trees to have the same shape.
    if (!RestoreTree(made, prototype, true)) return false;
    // The movers' own fields: settings and state as the template leaves them.
    // Parts they refer to are the same parts of this tree.
    if (auto* cart = made.GetComponent<ShoppingCartCharacter>()) {
        const auto* fresh = prototype.GetComponent<ShoppingCartCharacter>();
        if (!fresh) return false;
        cart->minX = fresh->minX;
        cart->maxX = fresh->maxX;
        cart->flipRotation = fresh->flipRotation;
        cart->speed = fresh->speed;
        cart->direction = fresh->direction;
        cart->hit = fresh->hit;
        // Copying the prototype's reference directly would make this mover drive the prototype's
        // animator instead of its own.
        cart->animator = SameRef(fresh->animator, prototype, made);
    }
    if (auto* log = made.GetComponent<FloatingLog>()) {
        const auto* fresh = prototype.GetComponent<FloatingLog>();
        if (!fresh) return false;
        log->speed = fresh->speed;
        log->direction = fresh->direction;
        log->minX = fresh->minX;
        log->maxX = fresh->maxX;
        log->width = fresh->width;
        log->leftCollider = SameRef(fresh->leftCollider, prototype, made);
        log->rightCollider = SameRef(fresh->rightCollider, prototype, made);
        log->initialSpeed = fresh->initialSpeed;
        log->ridden = fresh->ridden;
        // The handle belongs to a bob from the log's previous use; cleared, the next StartBob has
        // no old routine to stop.
        log->bob_ = {};
    }
    if (auto* car = made.GetComponent<ShoppingCart>()) {
        const auto* fresh = prototype.GetComponent<ShoppingCart>();
        // Both lists are indexed together below, so their lengths must match.
        if (!fresh || fresh->trinklets.size() != car->trinklets.size()) return false;
        car->minX = fresh->minX;
        car->maxX = fresh->maxX;
        for (std::size_t i = 0; i < car->trinklets.size(); ++i)
            car->trinklets[i] = SameObject(fresh->trinklets[i], prototype, made);
        car->speed = fresh->speed;
        car->direction = fresh->direction;
        car->animator = SameRef(fresh->animator, prototype, made);
    }
    return true;
}

engine::GameObject& MoverPool::Take(const engine::TemplatePtr& source, const engine::Vec3& position,
                                    const engine::Quat& rotation, engine::Transform* parent) {
    engine::Engine& engine = engine::Engine::Current();
    const int key = KindOf(source);
    Kind& kind = kinds_[static_cast<std::size_t>(key)];
    // Takes from the back, so the mover parked last is reused first. The entry is removed before
    // it is checked, which means a failed one is not tried again and the loop ends once the list
    // is empty.
    while (!kind.parked.empty()) {
        GameObject* made = kind.parked.back().get();
        kind.parked.pop_back();
        // The parked reference no longer leads to an object, so there is nothing to reuse.
        if (!made) continue;
        if (MakeFresh(*made, source->Prototype())) return engine.Reinstate(*made, position, rotation, parent);
        engine::Log::Warning("A reused '" + source->name() + "' no longer matches its template; making a new one");
        engine.DestroyImmediate(*made);
    }
    GameObject& made = engine.Instantiate(*source, position, rotation, parent);
    // Registers the pool as the receiver and the template's index as the key, so that destroying
    // this mover leads to Recycle. A reused mover is not registered again.
    engine.MarkRecyclable(made, *this, key);
    return made;
}

void MoverPool::Recycle(GameObject& root, int key) {
    // A key that matches no template list cannot be parked for reuse, so the object is destroyed
    // for good.
    if (key < 0 || static_cast<std::size_t>(key) >= kinds_.size()) {
        engine::Engine::Current().DestroyImmediate(root);
        return;
    }
    kinds_[static_cast<std::size_t>(key)].parked.emplace_back(&root);
}
