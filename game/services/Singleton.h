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
#include "game/services/Instance.h"

namespace Tavrin {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance, or null. Never creates one.
    static T* Instance() { return WakeInstance<T>::Get(); }

    void Awake() override { Register(); }

    void OnDestroy() override {
        if (Instance() != Self()) return;
        Deinitialize();
        WakeInstance<T>::Release(Self());
    }

    virtual void Register() {
        T* registered = Instance();
        if (!registered) {
            WakeInstance<T>::Claim(Self());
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
