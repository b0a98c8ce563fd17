#pragma once
// The ways a single instance of a component is reached through a class-wide
// Instance():
//   WakeInstance<T>   the object claims the slot when it wakes (MasterController);
//   SceneInstance<T>  the first one found in the loaded scenes, looked up on
//                     first use and cached (GameManager, LocalizationController);
//   Singleton<T>      a base that registers itself and removes duplicates
//                     (Singleton.h, built on WakeInstance).
// Every slot holds a Ref, so it reads null once its object is destroyed, and a
// new engine (a new test) never sees an instance of the last one.
#include "engine/core/Engine.h"

namespace Tavrin {

template <class T>
class WakeInstance {
public:
    static T* Get() { return slot_.get(); }
    // True when the slot was free or already ours.
    static bool Claim(T* self) {
        if (slot_ && slot_.get() != self) return false;
        slot_ = engine::Ref<T>(self);
        return true;
    }
    static void Release(const T* self) {
        if (slot_.get() == self) slot_.reset();
    }

private:
    inline static engine::Ref<T> slot_;
};

template <class T>
class SceneInstance {
public:
    static T* Get() {
        if (!slot_) slot_ = engine::Ref<T>(engine::FindObjectOfType<T>());
        return slot_.get();
    }
    static void Forget(const T* self) {
        if (slot_.get() == self) slot_.reset();
    }

private:
    inline static engine::Ref<T> slot_;
};

} // namespace Tavrin
