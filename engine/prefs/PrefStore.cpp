/*
 * Maps value kinds to their stored names and back, and builds the typed getters on the virtual
 * Get, so back ends share one rule for missing or mismatched keys.
 */
#include "engine/prefs/PrefStore.h"

namespace engine {

namespace {
// Indexed by PrefKind, which KindOf casts from the variant's index, so all three must keep the
// same order.
constexpr std::string_view kKindNames[] = {"int", "float", "text"};

template <typename T, typename Default>
T GetAs(const PrefStore& store, std::string_view key, Default&& defaultValue) {
    std::optional<PrefValue> value = store.Get(key);
    if (value) {
        // Kinds are never converted: GetInt on a stored 2.0f gives the default.
        if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    }
    return T(std::forward<Default>(defaultValue));
}
} // namespace

std::string_view PrefKindName(PrefKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<PrefKind> PrefKindFromName(std::string_view name) {
    for (int i = 0; i < 3; ++i) {
        if (kKindNames[i] == name) return static_cast<PrefKind>(i);
    }
    return std::nullopt;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return GetAs<int32_t>(*this, key, defaultValue);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    return GetAs<float>(*this, key, defaultValue);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetAs<std::string>(*this, key, defaultValue);
}

} // namespace engine
