#pragma once
// A family of preferences under one key prefix, each made and bound the first
// time its key is asked for ("Level_" + "3" → the preference "Level_3").
#include "game/services/prefs/ObservablePref.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

template <class TObservable, class TValue = typename TObservable::value_type>
class ObservablePrefDictionary {
public:
    ObservablePrefDictionary(std::string keyPrefix, TValue defaultValue)
        : keyPrefix_(std::move(keyPrefix)), defaultValue_(std::move(defaultValue)) {}
    ObservablePrefDictionary(const ObservablePrefDictionary&) = delete;
    ObservablePrefDictionary& operator=(const ObservablePrefDictionary&) = delete;

    TObservable& operator[](std::string_view key) {
        std::string fullKey = keyPrefix_;
        fullKey += key;
        auto it = values_.find(fullKey);
        if (it == values_.end()) {
            // Map nodes never move, which the preference's own callbacks rely on.
            it = values_.try_emplace(fullKey).first;
            it->second.Initialize(std::move(fullKey), defaultValue_);
        }
        return it->second;
    }

    const std::string& keyPrefix() const { return keyPrefix_; }
    const TValue& defaultValue() const { return defaultValue_; }
    // Every preference made so far, by full key.
    const std::map<std::string, TObservable, std::less<>>& values() const { return values_; }

private:
    std::string keyPrefix_;
    TValue defaultValue_;
    std::map<std::string, TObservable, std::less<>> values_;
};
