/*
 * Turns a "Type.Property" name into a type-erased pointer, using one process-wide map from type
 * names to an instance function and property getters. The publishing calls fill that map through
 * TypeEntry, and ResolveErased reads it afresh at each lookup. Failures travel as text in
 * Found::error, so the typed Resolve in the header checks that first, then the value type, and
 * only then casts the pointer back.
 */
#include "game/services/prefs/ObservableRegistry.h"

namespace {

struct Split {
    std::string_view type;
    std::string_view property;
};

// Cuts at the last dot, so "A.B.C" gives type "A.B" and property "C". Both halves are views into
// the caller's text and last no longer than it does.
Split SplitName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return Split{name.substr(0, dot), name.substr(dot + 1)};
}

std::string Quote(std::string_view piece) { return "(" + std::string(piece) + ")"; }

} // namespace

// Never destroyed: singletons may publish or look up names from static
// destructors at exit.
std::map<std::string, ObservableRegistry::Type, std::less<>>& ObservableRegistry::Types() {
    static auto* types = new std::map<std::string, Type, std::less<>>();
    return *types;
}

// Publishing order is free: a property published first creates the entry with hasInstance false,
// and PublishType later fills in that same entry without touching its properties.
ObservableRegistry::Type& ObservableRegistry::TypeEntry(std::string typeName) {
    auto& types = Types();
    auto it = types.find(typeName);
    if (it == types.end()) it = types.emplace(std::move(typeName), Type{}).first;
    return it->second;
}

void ObservableRegistry::Unpublish(std::string_view typeName) {
    auto& types = Types();
    if (auto it = types.find(typeName); it != types.end()) types.erase(it);
}

// The type's entry stays even when its last property goes, so later lookups report a missing
// property, not an undefined type.
void ObservableRegistry::UnpublishProperty(std::string_view typeName, std::string_view property) {
    auto& types = Types();
    auto it = types.find(typeName);
    if (it == types.end()) return;
    if (auto p = it->second.properties.find(property); p != it->second.properties.end()) it->second.properties.erase(p);
}

void ObservableRegistry::Clear() { Types().clear(); }

ObservableRegistry::Found ObservableRegistry::ResolveErased(std::string_view name) {
    Found found;
    if (name.find('.') == std::string_view::npos) {
        found.error = "Parameter must be of the form (Type.Property)";
        return found;
    }
    const Split split = SplitName(name);
    auto& types = Types();
    auto typeIt = types.find(split.type);
    if (typeIt == types.end()) {
        found.error = "Type " + Quote(split.type) + " not defined";
        return found;
    }
    const Type& type = typeIt->second;
    if (!type.hasInstance || !type.instance) {
        found.error = "No public static property (Instance) found in " + Quote(split.type);
        return found;
    }
    void* instance = type.instance();
    if (!instance) {
        found.error = "Property (Instance) in " + Quote(split.type) + " was null";
        return found;
    }
    auto propertyIt = type.properties.find(split.property);
    if (propertyIt == type.properties.end()) {
        found.error = "No public property " + Quote(split.property) + " found in " + Quote(split.type);
        return found;
    }
    const Property& property = propertyIt->second;
    // The getter casts the bare instance pointer to its own Owner, so both types must match
    // exactly; even a base class of the published type is refused.
    if (property.needsOwner && property.owner != type.owner) {
        found.error = "Property (Instance) in " + Quote(split.type) + " could not be cast to " + Quote(split.type);
        return found;
    }
    void* observable = property.get(instance);
    if (!observable) {
        found.error = "Property " + Quote(split.property) + " in " + Quote(split.type) + " was null";
        return found;
    }
    // The pointer was an Observable<V>* before it became void*, so valueType must travel with it
    // for Resolve to compare with T.
    found.observable = observable;
    found.valueType = property.valueType;
    found.valueTypeName = property.valueTypeName;
    return found;
}

std::string ObservableRegistry::CastError(std::string_view name, const std::string& actual,
                                          const std::string& wanted) {
    const Split split = SplitName(name);
    return "Property " + Quote(split.property) + " in " + Quote(split.type) + " of type " + Quote(actual) +
           " could not be cast to " + Quote(wanted);
}
