/*
 * Owns the running world and advances it one frame at a time. AttachComponent lists a new
 * component, Wake and Sleep take it in and out of its enabled state, and Step runs starts,
 * physics, updates, routines, tweens and rendering before carrying out the queued destroys. A
 * component that leaves the component or updater list turns its entry null, so indexes stay good
 * while hooks run, and the holes are closed at set points. Creation order is carried by slot_,
 * which also orders the updaters and the sets.
 */
#include "engine/core/Engine.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace engine {

Engine::Engine()
    : routines_(std::make_unique<RoutineScheduler>(time_)),
      scenes_(nullptr),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenSystem>()),
      input_(std::make_unique<InputSystem>()) {
    if (current_) {
        Log::Error("A second Engine was created while one is running");
        std::abort();
    }
    current_ = this;
    // Made after current_ is set, so anything its constructor does through Engine::Current()
    // reaches this engine.
    scenes_ = std::make_unique<SceneSystem>();
}

Engine::~Engine() {
    Shutdown();
    objects_.clear();
    components_.clear();
    scenes_.reset();
    // Cleared last, so destructors run by the lines above can still reach the engine.
    current_ = nullptr;
}

void Engine::Shutdown() {
    current_ = this;
    // While this is set, OnHierarchyActiveChanged returns early, so activity changes during the
    // unload wake and put to sleep nothing.
    shuttingDown_ = true;
    scenes_->UnloadAll();
    routines_->Clear();
    tweens_->Clear();
    physics_->Clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    updaters_.clear();
    releasedUpdaters_ = 0;
    CompactComponents();
    shuttingDown_ = false;
}

void Engine::NoCurrent() {
    Log::Error("No Engine is running");
    std::abort();
}

// ---- objects --------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    // Lets DestroyTree take the object out of objects_ without a search.
    object.engineIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    object.AddComponent<Transform>();
    Scene* scene = scenes_->activeScene();
    // Each object starts as a root of the active scene; Instantiate reparents it afterwards when a
    // parent is given.
    scene->AddRoot(&object);
    return object;
}

// Also used by Reinstate, where a recycled component gets a new slot at the end of the list as if
// it had just been made.
void Engine::AttachComponent(GameObject& object, Component& component) {
    component.gameObject_ = &object;
    // Transforms are not listed and get no hooks from here. Their slot_ stays 0, which is why
    // ReleaseSlot compares the pointer before it clears an entry.
    if (ComponentCast<Transform>(&component)) return;
    component.slot_ = components_.size();
    components_.push_back(&component);
    if (component.set_ && !component.setWhileEnabled_) component.set_->Add(component);
    // Waking waits for EndBuild, so Awake sees the whole tree and not a half-built one.
    if (building()) {
        buildWake_.emplace_back(&component);
    } else if (object.activeInHierarchy()) {
        Wake(component);
    }
}

// Brings a component as far as its state allows. Awake runs once per life, even when the component
// is disabled; OnEnable also needs the enabled flag and an active object.
void Engine::Wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may have destroyed, disabled or deactivated the component, or
    // already enabled it through a nested Wake.
    if (c.enabled_ && !c.enabledCalled_ && IsAlive(&c) && c.gameObject().activeInHierarchy()) {
        // Set before the hook, so an OnEnable that disables its own component gets a matching
        // OnDisable.
        c.enabledCalled_ = true;
        if (c.set_ && c.setWhileEnabled_) c.set_->Add(c);
        c.OnEnable();
        // A component that has not started joins the updaters from RunStarts, after its Start. One
        // that has started rejoins here, unless OnEnable has just switched it off.
        if (!c.started_) pendingStart_.emplace_back(&c);
        else if (c.enabledCalled_ && IsAlive(&c)) AddUpdater(c);
    }
}

// Used when the object goes inactive or dies. It stops the component's routines, whereas clearing
// the enabled flag goes through OnComponentEnabledChanged and leaves them running.
void Engine::Sleep(Component& c) {
    routines_->StopAll(&c);
    RemoveUpdater(c);
    if (c.enabledCalled_) {
        // Cleared before OnDisable, so a nested change inside the hook does not send it twice.
        c.enabledCalled_ = false;
        LeaveSet(c, false);
        c.OnDisable();
    }
}

void Engine::LeaveSet(Component& c, bool dying) {
    // A whole-life member leaves when it dies, a while-enabled one at each disable as well. A
    // second call is harmless because Remove ignores a component that has no set slot.
    if (c.set_ && (dying || c.setWhileEnabled_)) c.set_->Remove(c);
}

// Visits parents before their children. With activeOnly, a child whose own flag is off is skipped
// with all below it; the root itself is not tested.
void Engine::ForEachInTree(GameObject& root, const std::function<void(GameObject&)>& visit, bool activeOnly) {
    visit(root);
    // Copy: a hook may reparent or create children.
    std::vector<Transform*>& children = childLists_.Take();
    children = root.transform().children();
    for (Transform* child : children)
        if (!activeOnly || child->gameObject().activeSelf()) ForEachInTree(child->gameObject(), visit, activeOnly);
    childLists_.Give();
}

void Engine::OnHierarchyActiveChanged(GameObject& object, bool wasActive) {
    const bool nowActive = object.activeInHierarchy();
    // The effective state counts, not the object's own flag: switching on a child under an
    // inactive parent changes nothing here.
    if (nowActive == wasActive || shuttingDown_) return;
    if (!nowActive) object.transform().ReleaseWorldValues();
    if (building() && nowActive) return;  // woken when the build ends
    // Children that are switched off themselves are passed over, since they were inactive before
    // and stay so.
    ForEachInTree(object, [&](GameObject& o) {
        // Copy: Awake may add components.
        std::vector<Component*>& list = componentLists_.Take();
        for (auto& c : o.components_)
            if (!ComponentCast<Transform>(c.get())) list.push_back(c.get());
        for (Component* c : list) {
            if (!IsAlive(c)) continue;
            // Asked again for each component, because an earlier Awake in this loop may have
            // deactivated the object.
            if (nowActive && o.activeInHierarchy()) Wake(*c);
            else if (!nowActive) Sleep(*c);
        }
        componentLists_.Give();
    }, true);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // Before Awake, or on an inactive object, the stored flag is enough: Wake reads it when the
    // object becomes active.
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) Wake(c);
    else if (c.enabledCalled_) {
        RemoveUpdater(c);
        c.enabledCalled_ = false;
        LeaveSet(c, false);
        c.OnDisable();
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Builds nest, and the outermost one does the waking: going from depth 2 to 1 returns here,
    // going from 1 to 0 carries on.
    if (--buildDepth_ > 0) return;
    // Objects instantiated by an Awake here wake at once, inside that Instantiate.
    std::vector<Ref<Component>>& list = wakeLists_.Take();
    list.swap(buildWake_);
    for (const Ref<Component>& ref : list) {
        Component* c = ref.get();
        // An earlier Awake may have destroyed this component, which the Ref shows as null. Those
        // on inactive objects stay asleep until OnHierarchyActiveChanged reaches them.
        if (c && c->gameObject().activeInHierarchy()) Wake(*c);
    }
    list.clear();
    wakeLists_.Give();
}

// Naming and parenting happen inside the build, so Awake already sees the final name and parent.
GameObject& Engine::Instantiate(const Template& source, Transform* parent) {
    BeginBuild();
    GameObject& root = source.Build();
    root.SetName(root.name() + "(Clone)");
    if (parent) root.transform().SetParent(parent, false);
    EndBuild();
    return root;
}

GameObject& Engine::Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    BeginBuild();
    GameObject& root = source.Build();
    root.SetName(root.name() + "(Clone)");
    if (parent) root.transform().SetParent(parent, false);
    // Placed after parenting and before EndBuild, so Awake finds the object where it was asked to
    // be.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    EndBuild();
    return root;
}

// Queues the request; ProcessDestroys carries it out at the end of a frame, and until then the
// object stays alive.
void Engine::Destroy(Object* object, float delaySeconds) {
    if (!IsAlive(object)) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Can't destroy Transform component; destroy the GameObject instead");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Repeated immediate requests for one object are dropped. A delayed request does not set
        // the flag, so an immediate one can still overtake it.
        if (go->destroyPending_ && delaySeconds <= 0) return;
        if (delaySeconds <= 0) go->destroyPending_ = true;
    }
    // Due times use scaled time: at time 10 a delay of 2.5 falls due at 12.5, and a timeScale of 0
    // holds it back. A negative delay counts as 0.
    pendingDestroy_.push_back({Ref<Object>(object), time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::DestroyImmediate(GameObject& object) {
    // Goes straight to DestroyTree, so even an object marked recyclable is freed and not handed to
    // its Recycler.
    if (IsAlive(&object)) DestroyTree(object);
}

void Engine::DestroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    // Inactive children are included, and parents come before children, which the reversed loop at
    // the end relies on.
    ForEachInTree(root, [&](GameObject& o) { tree.push_back(&o); }, false);
    const bool wasActive = root.activeInHierarchy();
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        if (o->recyclable_) {
            o->recyclable_ = false;
            // The map is keyed by address, so the entry has to go before the object is freed.
            recyclable_.erase(o);
        }
    }
    // OnDisable everywhere first, then OnDestroy, like a scene tearing down.
    if (wasActive)
        for (GameObject* o : tree)
            for (auto& c : o->components_) Sleep(*c);
    for (GameObject* o : tree)
        for (auto& c : o->components_) {
            routines_->StopAll(c.get());
            // OnDestroy goes to components that had their Awake, and destroying_ keeps it from
            // being sent twice.
            if (c->awoken_ && !c->destroying_) {
                c->destroying_ = true;
                c->OnDestroy();
            }
        }
    // Detach the root, then free children before parents.
    if (root.transform().parent()) root.transform().DetachFromParent();
    else if (root.scene_) root.scene_->RemoveRoot(&root);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            // Marked dead before the memory goes, so a Ref still held elsewhere stops answering
            // with this component.
            c->liveness()->alive = false;
            ReleaseSlot(*c);
        }
        o->liveness()->alive = false;
        const std::size_t index = o->engineIndex_;
        // The last object fills the gap. With 5 objects and index 1, the one at 4 moves to 1 and
        // has its engineIndex_ corrected, then the old entry is popped from the end.
        std::swap(objects_[index], objects_.back());
        objects_[index]->engineIndex_ = index;
        objects_.pop_back();  // frees o and its components
    }
}

// ---- recycling -------------------------------------------------------------

void Engine::MarkRecyclable(GameObject& root, Recycler& sink, int key) {
    // A root that is already marked keeps its first sink and key.
    if (!IsAlive(&root) || root.recyclable_) return;
    root.recyclable_ = true;
    recyclable_[&root] = {&sink, key};
}

// Appends parents before children and does not clear the list, so callers empty treeScratch_
// first.
void Engine::CollectTree(GameObject& root) {
    treeScratch_.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject());
}

// Starts a new life for an object whose memory is kept: Refs from the old life see it as dead,
// while new ones share a fresh liveness block.
void Engine::Renew(Object& object) {
    object.life_->alive = false;
    if (spareLives_.empty()) {
        // Blocks no old Ref reads any more serve again.
        for (std::size_t i = 0; i < retiredLives_.size();) {
            // A count of 1 means the retired list is the sole holder, so setting the block alive
            // again cannot revive an old Ref.
            if (retiredLives_[i].use_count() == 1) {
                retiredLives_[i]->alive = true;
                spareLives_.push_back(std::move(retiredLives_[i]));
                // The last block fills the gap and i stays put, so that block is examined next.
                retiredLives_[i] = std::move(retiredLives_.back());
                retiredLives_.pop_back();
            } else {
                ++i;
            }
        }
    }
    retiredLives_.push_back(std::move(object.life_));
    if (spareLives_.empty()) {
        object.life_ = std::make_shared<detail::Liveness>();
    } else {
        object.life_ = std::move(spareLives_.back());
        spareLives_.pop_back();
    }
}

// Puts a marked tree away for reuse. Hooks run as far as OnDisable, OnDestroy is not sent, and the
// memory stays. The mark remains in recyclable_, so the root can be recycled again after
// Reinstate.
void Engine::RecycleTree(GameObject& root) {
    const auto found = recyclable_.find(&root);
    Recycler* sink = found != recyclable_.end() ? found->second.sink : nullptr;
    const int key = found != recyclable_.end() ? found->second.key : 0;
    if (!sink) {
        DestroyTree(root);
        return;
    }
    treeScratch_.clear();
    CollectTree(root);
    const bool wasActive = root.activeInHierarchy();
    // As DestroyTree does, up to OnDestroy.
    for (GameObject* o : treeScratch_) o->destroyPending_ = true;
    if (wasActive)
        for (GameObject* o : treeScratch_)
            for (auto& c : o->components_) Sleep(*c);
    for (GameObject* o : treeScratch_)
        for (auto& c : o->components_) routines_->StopAll(c.get());
    if (root.transform().parent()) root.transform().DetachFromParent();
    else if (root.scene_) root.scene_->RemoveRoot(&root);
    for (GameObject* o : treeScratch_) {
        for (auto& c : o->components_) {
            Component& part = *c;
            // Clears the list entry but leaves slot_ as it was; Reinstate sorts by that old value.
            ReleaseSlot(part);
            Renew(part);
            // With these flags reset, the next Wake sends Awake and OnEnable and queues Start as
            // for a new component.
            part.awoken_ = false;
            part.started_ = false;
            part.enabledCalled_ = false;
            part.destroying_ = false;
        }
        Renew(*o);
        o->destroyPending_ = false;
    }
    // Written directly, so OnHierarchyActiveChanged does not run; the components were already put
    // to sleep above.
    root.active_ = false;
    // Its transforms keep their world values (all stale now), to be used again.
    scenes_->hiddenScene().AddRoot(&root);
    sink->Recycle(root, key);
}

// Brings a recycled tree back as if newly instantiated. The build bracket makes AttachComponent
// queue the components, and EndBuild wakes them once the tree is placed.
GameObject& Engine::Reinstate(GameObject& root, const Vec3& position, const Quat& rotation, Transform* parent) {
    BeginBuild();
    if (root.scene_) root.scene_->RemoveRoot(&root);
    treeScratch_.clear();
    CollectTree(root);
    componentScratch_.clear();
    for (GameObject* o : treeScratch_)
        for (auto& c : o->components_)
            if (!ComponentCast<Transform>(c.get())) componentScratch_.push_back(c.get());
    // Attaching in the old slot order keeps the parts' creation order, and with it their order of
    // waking and updating.
    std::sort(componentScratch_.begin(), componentScratch_.end(),
              [](const Component* a, const Component* b) { return a->slot_ < b->slot_; });
    for (Component* c : componentScratch_) AttachComponent(c->gameObject(), *c);
    // New instance ids, in the order the tree's parts were first made.
    objectScratch_.clear();
    for (GameObject* o : treeScratch_) {
        objectScratch_.push_back(o);
        for (auto& c : o->components_) objectScratch_.push_back(c.get());
    }
    std::sort(objectScratch_.begin(), objectScratch_.end(),
              [](const Object* a, const Object* b) { return a->id_ < b->id_; });
    for (Object* o : objectScratch_) o->id_ = Object::NextId();
    // Must be set before EndBuild, which does not wake components on inactive objects.
    root.active_ = true;
    scenes_->activeScene()->AddRoot(&root);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    EndBuild();
    return root;
}

void Engine::DestroyComponentNow(Component& c) {
    // Taken first, because the erase at the end frees c.
    GameObject& owner = c.gameObject();
    Sleep(c);
    if (c.awoken_ && !c.destroying_) {
        c.destroying_ = true;
        c.OnDestroy();
    }
    c.liveness()->alive = false;
    ReleaseSlot(c);
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void Engine::ProcessDestroys() {
    // Entries may be added while destroying (OnDestroy destroying others): loop by index.
    std::vector<PendingDestroy>& later = laterDestroy_;
    later.clear();
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A copy, since a hook that calls Destroy may grow the vector and move its entries.
        PendingDestroy entry = pendingDestroy_[i];
        Object* target = entry.target.get();
        // The target may have died earlier, for example along with its parent in this same pass.
        if (!target) continue;
        if (entry.at > time_.time) {
            later.push_back(entry);
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (go->recyclable_) RecycleTree(*go);
            else DestroyTree(*go);
        } else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(*c);
    }
    // Swapped, not moved: both lists keep what they have grown to.
    pendingDestroy_.swap(later);
    later.clear();
}

// Takes the component out of the engine's lists. Its entry becomes null instead of being erased,
// so the slot_ values of the others stay right.
void Engine::ReleaseSlot(Component& c) {
    RemoveUpdater(c);
    LeaveSet(c, true);
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        ++releasedSlots_;
    }
}

void Engine::AddUpdater(Component& c) {
    // A kind that declares neither Update nor LateUpdate stays out of the list and costs the frame
    // nothing.
    if (c.updateSlot_ != Component::kNoSlot || (!c.hasUpdate_ && !c.hasLateUpdate_)) return;
    // If slot 9 is last and a re-enabled component with slot 4 joins, the list is out of creation
    // order, and PrepareUpdaters sorts it before the next pass.
    if (!updaters_.empty() && updaters_.back() && updaters_.back()->slot_ > c.slot_) updatersUnsorted_ = true;
    c.updateSlot_ = updaters_.size();
    updaters_.push_back(&c);
}

void Engine::RemoveUpdater(Component& c) {
    if (c.updateSlot_ == Component::kNoSlot) return;
    updaters_[c.updateSlot_] = nullptr;
    c.updateSlot_ = Component::kNoSlot;
    ++releasedUpdaters_;
}

// With 100 entries, 25 holes are left alone and the 26th brings on compacting.
void Engine::PrepareUpdaters() {
    // Compacting walks the list: only once a quarter of it is holes, or when a
    // re-enabled component has to go back to its place in creation order.
    if (!updatersUnsorted_ && releasedUpdaters_ * 4 <= updaters_.size()) return;
    // Holes go before the sort, whose comparison reads through the pointers.
    updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
    if (updatersUnsorted_)
        std::sort(updaters_.begin(), updaters_.end(), [](const Component* a, const Component* b) { return a->slot_ < b->slot_; });
    // RemoveUpdater writes at updateSlot_, so each index has to match its new position.
    for (std::size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = i;
    releasedUpdaters_ = 0;
    updatersUnsorted_ = false;
}

void Engine::CompactComponents() {
    // The same rule for the list of every component.
    if (releasedSlots_ * 4 <= components_.size() || releasedSlots_ == 0) return;
    std::size_t out = 0;
    // Compacts in place: out does not pass the read position, so no unread entry is overwritten.
    // Relative order is kept, so lists sorted by slot_ stay sorted.
    for (Component* c : components_) {
        if (!c) continue;
        c->slot_ = out;
        components_[out++] = c;
    }
    components_.resize(out);
    releasedSlots_ = 0;
}

// ---- the frame ------------------------------------------------------------

void Engine::RunStarts() {
    // Indexed, because a Start may create components; their entries join the end and are started
    // in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // One disabled before its Start is dropped here. As started_ is still false, its next Wake
        // queues it again.
        if (!c || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->Start();
        if (IsAlive(c) && c->enabledCalled_) AddUpdater(*c);
    }
    pendingStart_.clear();
}

// Holes are closed before the loop and not during it, so a component leaving midway does not shift
// the others past the index.
void Engine::RunUpdates(bool late) {
    PrepareUpdaters();
    // Entries that leave during the loop turn null; ones that join are visited
    // from this frame's LateUpdate on (they started this frame).
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c) continue;
        if (late) {
            if (c->hasLateUpdate_) c->LateUpdate();
        } else if (c->hasUpdate_) {
            c->Update();
        }
    }
}

// The order is part of the contract: starts come before physics and updates, and LateUpdate
// follows routines and tweens, so it sees what they moved.
void Engine::Step(float unscaledDelta) {
    current_ = this;
    unscaledDelta = std::max(0.0f, unscaledDelta);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDelta;
    // The cap applies before the scale. With a maximum of 0.1 and a timeScale of 2, a delta of 0.5
    // gives 0.2, while unscaledTime still advances by 0.5.
    time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDelta;
    time_.realtimeSinceStartup += unscaledDelta;

    input_->BeginFrame();
    scenes_->ProcessPending();
    RunStarts();
    physics_->Step();
    RunUpdates(false);
    routines_->RunFrameStep();
    tweens_->Update(time_);
    RunUpdates(true);
    if (renderHook) renderHook();
    routines_->RunEndOfFrame();
    // Runs after rendering and the end-of-frame routines, so an object destroyed during Update is
    // still there for both.
    ProcessDestroys();
    CompactComponents();
}

// Walks a copy of the list, so a component created by one of these hooks does not get the event.
// The enabled flag is not tested: disabled components on active objects are told too.
template <class F> void Engine::SendToAwake(F&& f) {
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (IsAlive(c) && c->awoken_ && c->gameObject().activeInHierarchy()) f(*c);
}

void Engine::SendApplicationPause(bool paused) { SendToAwake([&](Component& c) { c.OnApplicationPause(paused); }); }
void Engine::SendApplicationFocus(bool focused) { SendToAwake([&](Component& c) { c.OnApplicationFocus(focused); }); }
void Engine::SendApplicationQuit() { SendToAwake([](Component& c) { c.OnApplicationQuit(); }); }

} // namespace engine
