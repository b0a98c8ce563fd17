#pragma once
// ComponentCast<T>(component): what dynamic_cast<T*>(component) gives, without
// walking the class hierarchy and comparing type names each time. Every
// component made by AddComponent knows its exact kind as a small number; the
// running engine keeps, for each pair of exact kind and asked-for type, the
// answer of the first dynamic_cast it made (no, or where the result lies in
// the object), so a lookup is two loads and a compare. An exact match is
// answered without the table. T may be a component class, a base of one, or
// an interface a component implements.
#include "engine/core/ComponentDecl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

// Numbers from 1 in the order types are first asked about; 0 is "not known".
std::uint32_t NextComponentTypeId();
template <class T> std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// Whether a kind (or a class between it and Component) declares Update or
// LateUpdate; kinds that do not are left out of the frame's update loop, whose
// calls would do nothing. A hook that is not public counts as declared.
template <class T> constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else return true;
}
template <class T> constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else return true;
}

class CastTable {
public:
    static constexpr std::int32_t kUnknown = INT32_MIN;
    static constexpr std::int32_t kNotA = INT32_MIN + 1;

    // Byte offset from the Component to the T inside it, kNotA, or kUnknown.
    std::int32_t Find(std::uint32_t query, std::uint32_t exact) const {
        if (query >= rows_.size()) return kUnknown;
        const std::vector<std::int32_t>& row = rows_[query];
        return exact < row.size() ? row[exact] : kUnknown;
    }
    void Learn(std::uint32_t query, std::uint32_t exact, std::int32_t offset);

private:
    std::vector<std::vector<std::int32_t>> rows_;  // [query][exact]
};

// The running engine's table; null when no engine runs (then casts are made
// the slow way).
CastTable* CurrentCastTable();

template <class T> constexpr bool kStaticDowncast = std::is_base_of_v<Component, T> && requires(Component* c) {
    static_cast<T*>(c);
};

template <class T> T* SlowCast(Component* c, CastTable* table, std::uint32_t query) {
    T* t = dynamic_cast<T*>(c);
    // Learnt only from a live, whole object: a dying one may answer as its base.
    if (table && c->kindId() != 0 && IsAlive(c))
        table->Learn(query, c->kindId(),
                     t ? static_cast<std::int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
                       : CastTable::kNotA);
    return t;
}

} // namespace detail

// `table` is CurrentCastTable(), fetched once by callers that cast many.
template <class T> T* ComponentCast(Component* c, detail::CastTable* table) {
    if (!c) return nullptr;
    if constexpr (std::is_const_v<T>) {
        return ComponentCast<std::remove_const_t<T>>(c, table);
    } else if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const std::uint32_t query = detail::ComponentTypeId<T>();
        if constexpr (detail::kStaticDowncast<T>)
            if (c->kindId() == query) return static_cast<T*>(c);
        if (!table || c->kindId() == 0) return detail::SlowCast<T>(c, table, query);
        const std::int32_t offset = table->Find(query, c->kindId());
        if (offset == detail::CastTable::kNotA) return nullptr;
        if (offset == detail::CastTable::kUnknown) return detail::SlowCast<T>(c, table, query);
        if constexpr (detail::kStaticDowncast<T>) return static_cast<T*>(c);
        else return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}
template <class T> T* ComponentCast(Component* c) { return ComponentCast<T>(c, detail::CurrentCastTable()); }
template <class T> const T* ComponentCast(const Component* c, detail::CastTable* table) {
    return ComponentCast<std::remove_const_t<T>>(const_cast<Component*>(c), table);
}
template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(c, detail::CurrentCastTable());
}

} // namespace engine
