#pragma once
// The engine: owns every object, the scenes and the subsystems, and runs one
// frame per Step() in this order:
//   1. pending scene load; Start of components that have not started
//   2. physics: trigger enter/exit
//   3. Update (creation order)
//   4. routines waiting for the next frame, seconds or conditions; tweens
//   5. LateUpdate
//   6. render hook
//   7. routines waiting for the end of the frame
//   8. deferred destruction (OnDisable, then OnDestroy)
// Exactly one Engine is current at a time; construct one per run or per test.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class RoutineScheduler;
class PhysicsWorld;
class TweenSystem;
class InputSystem;

// Takes objects that Destroy gave back instead of freeing them (Engine::MarkRecyclable).
class Recycler {
public:
    virtual ~Recycler() = default;
    // root is parked, inactive, out of every scene list and of the frame; key is
    // what MarkRecyclable was given.
    virtual void Recycle(GameObject& root, int key) = 0;

protected:
    Recycler() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: components ask for the engine (time, casts, input) many times a
    // frame, and on the web each out-of-line call is a call through wasm.
    static Engine& Current() {
        if (!current_) NoCurrent();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Destroys every object of every scene (OnDisable, OnDestroy) and stops all
    // routines and tweens. The destructor does it too; hosts and tests call it
    // earlier while what the components' hooks touch is still alive.
    void Shutdown();

    // One frame of unscaledDelta seconds (real time advances by the same amount).
    void Step(float unscaledDelta);

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    SceneSystem& scenes() { return *scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenSystem& tweens() { return *tweens_; }
    InputSystem& input() { return *input_; }

    // Called between LateUpdate and the end-of-frame routines.
    std::function<void()> renderHook;

    // The run's state of a service outside the frame (the localisation facility,
    // ...): made on first use, dropped with the Engine, so every run starts afresh.
    template <class T> T& Extension() {
        std::shared_ptr<void>& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    // Objects.
    GameObject& CreateObject(std::string name);
    void Destroy(Object* object, float delaySeconds = 0);
    // At once, with OnDisable/OnDestroy; for engine and tool code, not for game logic.
    void DestroyImmediate(GameObject& object);
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Recycling, for things made and thrown away all the time. Once marked, a
    // Destroy of root ends its life in the world at the same point of the frame
    // and in the same way as destruction (OnDisable, routines stopped, every Ref
    // to it or its components null, out of the frame's lists; no OnDestroy),
    // but its objects and components are kept and handed to sink. A destroyed
    // parent, DestroyImmediate or the scene's end still free it.
    void MarkRecyclable(GameObject& root, Recycler& sink, int key);
    // A recycled tree back in the world as Instantiate would put a fresh one:
    // its components last in creation order (in their old order among
    // themselves), woken (Awake, OnEnable, then Start) as new ones are. The
    // caller first puts the tree back into the state a fresh one has.
    GameObject& Reinstate(GameObject& root, const Vec3& position, const Quat& rotation, Transform* parent);

    // Objects made inside a build scope are woken (Awake, OnEnable) only when the
    // outermost scope ends. Scene builders and templates run inside one.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Application events, sent to every awake component of an active object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Every live component in creation order (Transforms excluded).
    const std::vector<Component*>& components() const { return components_; }
    // What casts between component kinds gave, for ComponentCast.
    detail::CastTable& castTable() { return castTable_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Internal: called by GameObject and Transform when activity may have changed.
    void OnHierarchyActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component& component);
    void AttachComponent(GameObject& object, Component& component);

private:
    [[noreturn]] static void NoCurrent();
    static inline Engine* current_ = nullptr;

    void Wake(Component& component);
    void Sleep(Component& component);
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroys();
    void DestroyTree(GameObject& root);
    void RecycleTree(GameObject& root);
    void CollectTree(GameObject& root);  // into treeScratch_, this object first
    void Renew(Object& object);
    void DestroyComponentNow(Component& component);
    void ForEachInTree(GameObject& root, const std::function<void(GameObject&)>& visit, bool activeOnly);
    template <class F> void SendToAwake(F&& f);
    void CompactComponents();
    void ReleaseSlot(Component& component);
    // Out of its ComponentSet: on disable for the kinds kept while enabled, always when dying.
    void LeaveSet(Component& component, bool dying);
    // Started components whose object is active and who are enabled: the only
    // ones Update and LateUpdate visit, so inactive lanes cost nothing per frame.
    void AddUpdater(Component& component);
    void RemoveUpdater(Component& component);
    void PrepareUpdaters();

    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<InputSystem> input_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // null slots are compacted at the end of a frame
    std::size_t releasedSlots_ = 0;
    std::vector<Component*> updaters_;  // null where one left; kept in creation order
    std::size_t releasedUpdaters_ = 0;
    bool updatersUnsorted_ = false;
    std::vector<Ref<Component>> pendingStart_;
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> laterDestroy_;  // ProcessDestroys' own
    int buildDepth_ = 0;
    std::vector<Ref<Component>> buildWake_;
    bool shuttingDown_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
    detail::CastTable castTable_;
    struct RecycleEntry {
        Recycler* sink;
        int key;
    };
    // By root: movers kept frozen in lanes behind the player stay here for the whole course.
    std::unordered_map<const GameObject*, RecycleEntry> recyclable_;
    std::vector<GameObject*> treeScratch_;
    // Lists a walk of the hierarchy copies before calling hooks that may change
    // it, one per level of nesting, kept so a steady frame allocates nothing.
    template <class T> struct ScratchStack {
        std::deque<std::vector<T>> lists;
        std::size_t depth = 0;
        std::vector<T>& Take() {
            if (depth == lists.size()) lists.emplace_back();
            std::vector<T>& list = lists[depth++];
            list.clear();
            return list;
        }
        void Give() { --depth; }
    };
    ScratchStack<Transform*> childLists_;
    ScratchStack<Component*> componentLists_;
    ScratchStack<Ref<Component>> wakeLists_;
    std::vector<Component*> componentScratch_;
    std::vector<Object*> objectScratch_;
    // Liveness blocks for renewed objects: spare ones, and retired ones still
    // read by old Refs, taken back once nothing reads them.
    std::vector<std::shared_ptr<detail::Liveness>> spareLives_;
    std::vector<std::shared_ptr<detail::Liveness>> retiredLives_;

    friend class SceneSystem;
    friend class Template;
};

// Free functions of the running engine, as game code calls them.
inline void Destroy(Object* object, float delaySeconds = 0) { Engine::Current().Destroy(object, delaySeconds); }
inline void Destroy(Object& object, float delaySeconds = 0) { Engine::Current().Destroy(&object, delaySeconds); }
inline GameObject& Instantiate(const Template& source, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(source, parent);
}
inline GameObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
    return Engine::Current().Instantiate(source, position, rotation, parent);
}
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().scenes().DontDestroyOnLoad(object); }

// First component of that type on an active object (creation order), or null.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    detail::CastTable* table = &Engine::Current().castTable();
    for (Component* c : Engine::Current().components())
        if (auto* t = ComponentCast<T>(c, table); t && (includeInactive || t->gameObject().activeInHierarchy())) return t;
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::CastTable* table = &Engine::Current().castTable();
    for (Component* c : Engine::Current().components())
        if (auto* t = ComponentCast<T>(c, table); t && (includeInactive || t->gameObject().activeInHierarchy()))
            out.push_back(t);
    return out;
}

} // namespace engine
