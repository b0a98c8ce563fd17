#pragma once
// Names for observables, so that texts in scenes can refer to them as
// "TypeName.PropertyName". A singleton type publishes how to reach its
// instance and which of its observables can be named; the instance is looked
// up at each resolution, so a name resolves only while the singleton exists.
//
//   ObservableRegistry::PublishType<MasterController>("MasterController",
//       [] { return MasterController::Instance(); });
//   ObservableRegistry::Publish<MasterController>("MasterController", "CurrentCoins",
//       [](MasterController& m) { return &m.currentCoins; });
#include "game/services/prefs/DateTime.h"
#include "game/services/prefs/Observable.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

// The result of a lookup: the observable, or why there is none.
template <class T>
struct ObservableLookup {
    Observable<T>* observable = nullptr;
    std::string error;

    explicit operator bool() const { return observable != nullptr; }
    static ObservableLookup Failure(std::string message) { return ObservableLookup{nullptr, std::move(message)}; }
};

// How value types are named in lookup errors.
template <class T>
struct ObservableValueName {
    static std::string Get() { return typeid(T).name(); }
};
template <> struct ObservableValueName<int> { static std::string Get() { return "int"; } };
template <> struct ObservableValueName<bool> { static std::string Get() { return "bool"; } };
template <> struct ObservableValueName<float> { static std::string Get() { return "float"; } };
template <> struct ObservableValueName<double> { static std::string Get() { return "double"; } };
template <> struct ObservableValueName<std::string> { static std::string Get() { return "string"; } };
template <> struct ObservableValueName<Tavrin::DateTime> { static std::string Get() { return "DateTime"; } };

class ObservableRegistry {
public:
    static constexpr const char* kMissingParameter = "Value cannot be null. (Parameter 'parameter')";

    // instance() gives the singleton (Owner*), or null while there is none.
    template <class Owner, class InstanceFn>
    static void PublishType(std::string typeName, InstanceFn instance) {
        Type& type = TypeEntry(std::move(typeName));
        type.hasInstance = true;
        type.owner = std::type_index(typeid(Owner));
        type.instance = [fn = std::move(instance)]() -> void* {
            Owner* owner = fn();
            return static_cast<void*>(owner);
        };
    }

    // A type that can be named but offers no instance.
    static void DeclareType(std::string typeName) { TypeEntry(std::move(typeName)); }

    // getter(Owner&) gives a pointer to an Observable<V> (or a kind derived
    // from it), or null. With Owner = void the getter takes no argument; it is
    // still called only once the type's instance has been found.
    template <class Owner = void, class Getter>
    static void Publish(std::string typeName, std::string property, Getter getter) {
        Property entry;
        if constexpr (std::is_void_v<Owner>) {
            using Pointer = std::invoke_result_t<Getter&>;
            using V = typename std::remove_pointer_t<Pointer>::value_type;
            entry.valueType = std::type_index(typeid(V));
            entry.valueTypeName = ObservableTypeName<V>();
            entry.get = [fn = std::move(getter)](void*) -> void* {
                Observable<V>* observable = fn();
                return static_cast<void*>(observable);
            };
        } else {
            using Pointer = std::invoke_result_t<Getter&, Owner&>;
            using V = typename std::remove_pointer_t<Pointer>::value_type;
            entry.needsOwner = true;
            entry.owner = std::type_index(typeid(Owner));
            entry.valueType = std::type_index(typeid(V));
            entry.valueTypeName = ObservableTypeName<V>();
            entry.get = [fn = std::move(getter)](void* owner) -> void* {
                Observable<V>* observable = fn(*static_cast<Owner*>(owner));
                return static_cast<void*>(observable);
            };
        }
        TypeEntry(std::move(typeName)).properties.insert_or_assign(std::move(property), std::move(entry));
    }

    static void Unpublish(std::string_view typeName);
    static void UnpublishProperty(std::string_view typeName, std::string_view property);
    static void Clear();

    template <class T>
    static ObservableLookup<T> Resolve(std::string_view name) {
        Found found = ResolveErased(name);
        if (!found.error.empty()) return ObservableLookup<T>::Failure(std::move(found.error));
        if (found.valueType != std::type_index(typeid(T))) {
            return ObservableLookup<T>::Failure(CastError(name, found.valueTypeName, ObservableTypeName<T>()));
        }
        return ObservableLookup<T>{static_cast<Observable<T>*>(found.observable), {}};
    }

    template <class V>
    static std::string ObservableTypeName() {
        return "Observable<" + ObservableValueName<V>::Get() + ">";
    }

private:
    struct Property {
        bool needsOwner = false;
        std::type_index owner = std::type_index(typeid(void));
        std::type_index valueType = std::type_index(typeid(void));
        std::string valueTypeName;
        std::function<void*(void*)> get;
    };
    struct Type {
        bool hasInstance = false;
        std::type_index owner = std::type_index(typeid(void));
        std::function<void*()> instance;
        std::map<std::string, Property, std::less<>> properties;
    };
    struct Found {
        void* observable = nullptr;
        std::type_index valueType = std::type_index(typeid(void));
        std::string valueTypeName;
        std::string error;
    };

    static std::map<std::string, Type, std::less<>>& Types();
    static Type& TypeEntry(std::string typeName);
    static Found ResolveErased(std::string_view name);
    static std::string CastError(std::string_view name, const std::string& actual, const std::string& wanted);
};

template <class T>
ObservableLookup<T> Observable<T>::Find(std::string_view parameter) {
    return ObservableRegistry::Resolve<T>(parameter);
}

template <class T>
ObservableLookup<T> Observable<T>::Find(const char* parameter) {
    if (!parameter) return ObservableLookup<T>::Failure(ObservableRegistry::kMissingParameter);
    return ObservableRegistry::Resolve<T>(parameter);
}
