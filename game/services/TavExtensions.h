#pragma once
// Helpers shared by the game and the service library: transform searches,
// angles, picture sizes, and map and list operations with the engine's random
// generator (so seeded runs repeat).
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <climits>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Image;
} // namespace engine

namespace Tavrin::TavExtensions {

// Destroys every child object (at the end of the frame), last child first.
void ClearChildren(engine::Transform& transform);

// A direct child with that name if there is one; otherwise the first match of
// a depth-first search through each child's subtree in child order; or null.
engine::Transform* FindDeepChild(const engine::Transform& parent, std::string_view name);

float AngleRadians(const engine::Vec2& vector);
float Angle(const engine::Vec2& vector);  // degrees, atan2(y, x)

// The sprite's rectangle in world units (its pixel size over its pixels per
// unit); zero, with a logged error, for an image without a sprite.
engine::Vec2 GetNativeSize(const engine::Image& image);

// Takes the value out of the map: true and `value` set when the key was there.
template <class Map>
bool Remove(Map& dictionary, const typename Map::key_type& key, typename Map::mapped_type& value) {
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) return false;
    value = std::move(it->second);
    dictionary.erase(it);
    return true;
}

// Throws std::out_of_range for an empty list; callers check the count first.
template <class List>
typename List::value_type RemoveLast(List& list) {
    if (list.empty()) throw std::out_of_range("Cannot remove the last item of an empty list");
    typename List::value_type last = std::move(list.back());
    list.pop_back();
    return last;
}

// An item at a uniformly drawn index. Throws std::out_of_range for an empty list.
template <class List>
decltype(auto) SelectRandom(List& list) {
    const std::size_t count = std::size(list);
    if (count == 0) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)))];
}

// Picks an item with a chance proportional to selector(item), an integer or a
// float weight. When there are no items or the weights add up to 0 or less,
// every item weighs 1. Returns a pointer into `source`, null when it is empty.
template <class Source, class Selector>
auto WeightedRandom(Source& source, Selector selector) -> decltype(&*std::begin(source)) {
    using Item = decltype(*std::begin(source));
    using Weight = std::decay_t<std::invoke_result_t<Selector&, Item>>;
    static_assert(std::is_arithmetic_v<Weight>, "the selector must give an integer or a float weight");
    constexpr bool integral = std::is_integral_v<Weight>;
    // Integer weights add up without overflowing; the draw itself is an int range.
    using Sum = std::conditional_t<integral, long long, float>;

    std::vector<Sum> weights;
    for (auto&& item : source) weights.push_back(static_cast<Sum>(selector(item)));
    Sum total = 0;
    for (Sum weight : weights) total += weight;
    const bool uniform = weights.empty() || total <= 0;
    if (uniform) total = static_cast<Sum>(weights.size());

    Sum draw;
    if constexpr (integral)
        draw = engine::Random::Range(0, static_cast<int>(total < INT_MAX ? total : INT_MAX));
    else
        draw = engine::Random::Range(0.0f, total);

    decltype(&*std::begin(source)) last = nullptr;
    Sum running = 0;
    std::size_t index = 0;
    for (auto&& item : source) {
        running += uniform ? Sum(1) : weights[index++];
        last = &item;
        if (running > draw) return last;
    }
    return last;
}

// Adds each pair of `from` whose key `to` lacks; keys already in `to` are
// replaced only when overwriteExisting. A null `from` adds nothing.
template <class Map>
void AddCollection(Map& to, const std::type_identity_t<Map>* from, bool overwriteExisting = false) {
    if (!from) return;
    for (const auto& [key, value] : *from) {
        const auto it = to.find(key);
        if (it == to.end()) to.emplace(key, value);
        else if (overwriteExisting) it->second = value;
    }
}
template <class Map>
void AddCollection(Map& to, const std::type_identity_t<Map>& from, bool overwriteExisting = false) {
    AddCollection(to, &from, overwriteExisting);
}

// Appends every component of type T, inactive ones included, found under the
// root objects of each loaded scene in turn (the active scene, then the one
// kept across loads). Template prototypes are not part of any loaded scene.
template <class T>
void FindObjectsOfTypeAll(std::vector<T*>& results) {
    for (engine::Scene* scene : engine::Engine::Current().scenes().loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (T* component : root->GetComponentsInChildren<T>(true)) results.push_back(component);
}

// In-place shuffle: each position from the first swaps with a uniformly drawn
// position at or after it.
template <class List>
void Shuffle(List& list) {
    const int count = static_cast<int>(std::size(list));
    for (int i = 0; i < count - 1; ++i) {
        const int j = engine::Random::Range(i, count);
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// The value, or a default-made one (null for pointers) when the key is absent.
template <class Map>
typename Map::mapped_type GetOrDefault(const Map& dictionary, const typename Map::key_type& key) {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
}

namespace detail {
template <class V> struct NewValue {
    static V Make() { return V{}; }
};
template <class U> struct NewValue<std::shared_ptr<U>> {
    static std::shared_ptr<U> Make() { return std::make_shared<U>(); }
};
template <class U> struct NewValue<std::unique_ptr<U>> {
    static std::unique_ptr<U> Make() { return std::make_unique<U>(); }
};
} // namespace detail

// The stored value; when the key is absent a new value is made, stored and
// returned. Smart-pointer values get a new object rather than null.
template <class Map>
typename Map::mapped_type& GetOrInsertNew(Map& dictionary, const typename Map::key_type& key) {
    const auto it = dictionary.find(key);
    if (it != dictionary.end()) return it->second;
    return dictionary.emplace(key, detail::NewValue<typename Map::mapped_type>::Make()).first->second;
}

} // namespace Tavrin::TavExtensions
