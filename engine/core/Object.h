#pragma once
// Base of everything the engine owns (game objects, components), and Ref<T>,
// the only kind of reference game code should keep to such things: a Ref
// compares equal to null once its target has been destroyed.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
} // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }

protected:
    Object();

private:
    friend class Engine;  // a recycled object starts a new life (Engine::Reinstate)
    static int NextId();
    int id_;
    std::shared_ptr<detail::Liveness> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->liveness() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // Null once the target has been destroyed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { ptr_ = nullptr; life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Liveness> life_;
};

// False when the pointer is null or its object has been destroyed.
inline bool IsAlive(const Object* object) { return object && object->liveness()->alive; }

} // namespace engine
