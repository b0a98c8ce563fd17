#pragma once
// A value that tells its observers when it changes. Observers run
// synchronously inside SetValue, in the order they were added.
#include "game/services/prefs/Multicast.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <class T>
struct ObservableLookup;

namespace observable_detail {

template <class T, class = void>
struct HasToString : std::false_type {};
template <class T>
struct HasToString<T, std::void_t<decltype(std::declval<const T&>().ToString())>> : std::true_type {};

template <class T, class = void>
struct Streamable : std::false_type {};
template <class T>
struct Streamable<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

// The shortest text that reads back as the same float ("0.1", not "0.100000001").
inline std::string FloatText(double value, int maxDigits) {
    char buffer[48];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        const double back = std::strtod(buffer, nullptr);
        if (maxDigits <= 9 ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
    }
    std::string text = buffer;
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FloatText(static_cast<double>(value), std::is_same_v<T, float> ? 9 : 17);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToString<T>::value) {
        return value.ToString();
    } else if constexpr (std::is_pointer_v<T>) {
        // A reference type: its own text, or nothing when it is absent.
        if (!value) return {};
        return ValueText(*value);
    } else if constexpr (Streamable<T>::value) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return {};
    }
}

} // namespace observable_detail

template <class T>
class Observable {
public:
    using value_type = T;

    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)) {}
    virtual ~Observable() = default;
    // Observers hold on to the object they observe, so it never moves.
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return value_; }
    operator const T&() const { return value_; }  // NOLINT: reads as the plain value on purpose

    // Stores a different value and then calls every observer; an equal one
    // changes nothing and calls no one.
    void SetValue(T value) {
        if (value_ == value) return;
        value_ = std::move(value);
        if (!onValueChanged.Empty()) onValueChanged.Invoke();
    }

    CallbackId AddObserver(std::function<void()> observer) { return onValueChanged.Add(std::move(observer)); }
    bool RemoveObserver(CallbackId observer) { return onValueChanged.Remove(observer); }

    virtual std::string ToString() const { return observable_detail::ValueText(value_); }

    // Expires when this observable is destroyed, for holders that may outlive it.
    std::weak_ptr<const void> LifeToken() const { return life_; }

    // The observable published under "TypeName.PropertyName" (see ObservableRegistry).
    static ObservableLookup<T> Find(std::string_view parameter);
    // Null is the absent parameter.
    static ObservableLookup<T> Find(const char* parameter);

    Multicast<> onValueChanged;

protected:
    // For loads that must not notify.
    void SetValueSilently(T value) { value_ = std::move(value); }

    T value_{};

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// Observable<T>::Find is defined with the registry it asks.
#include "game/services/prefs/ObservableRegistry.h"
