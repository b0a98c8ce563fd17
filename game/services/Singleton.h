#pragma once
// Component bases for types that must exist once: the first instance to wake
// registers itself as T::Instance(); any later one removes itself.
//
// Classes deriving from these that override Awake or OnDestroy must call the
// base version first (Singleton<T>::Awake(), Singleton<T>::OnDestroy()), or the
// instance never registers / never lets go of its registration. Put setup that
// must run once in Initialize and teardown in Deinitialize instead.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Tavrin {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance, or null. Never creates one.
    static T* Instance() { return instance_.get(); }

    void Awake() override { Register(); }

    void OnDestroy() override {
        if (instance_.get() != Self()) return;
        Deinitialize();
        instance_.reset();
    }

    virtual void Register() {
        T* registered = instance_.get();
        if (!registered) {
            instance_ = Self();
            Initialize();
        } else if (registered != Self()) {
            RemoveDuplicate();
        }
    }

protected:
    virtual void Initialize() {}
    virtual void Deinitialize() {}
    // A duplicate leaves quietly, taking its object with it.
    virtual void RemoveDuplicate() { engine::Destroy(gameObject()); }

private:
    T* Self() { return static_cast<T*>(this); }

    // A Ref, so a registration never outlives its object even if OnDestroy
    // never ran (an engine torn down, a component that never woke).
    inline static engine::Ref<T> instance_;
};

// A Singleton whose first instance, with its whole object tree from the
// topmost parent down, survives scene loads.
template <class T>
class PersistentSingleton : public Singleton<T> {
public:
    void Register() override {
        if (!Singleton<T>::Instance()) engine::DontDestroyOnLoad(this->transform().root().gameObject());
        Singleton<T>::Register();
    }
};

} // namespace Tavrin
