#pragma once
// Observable values bound to a preference key: the value is read from the
// store once when bound and written back (and flushed) at every change.
#include "engine/core/Log.h"
#include "game/services/prefs/DateTime.h"
#include "game/services/prefs/Observable.h"
#include "game/services/prefs/TavPlayerPrefs.h"

#include <string>
#include <utility>

// How each value type sits in the store.
template <class T>
struct PrefCodec;

template <>
struct PrefCodec<int> {
    static int Load(const std::string& key, int def) { return Tavrin::TavPlayerPrefs::GetInt(key, def); }
    static void Store(const std::string& key, int value) { Tavrin::TavPlayerPrefs::SetInt(key, value); }
};
template <>
struct PrefCodec<bool> {
    static bool Load(const std::string& key, bool def) { return Tavrin::TavPlayerPrefs::GetBool(key, def); }
    static void Store(const std::string& key, bool value) { Tavrin::TavPlayerPrefs::SetBool(key, value); }
};
template <>
struct PrefCodec<float> {
    static float Load(const std::string& key, float def) { return Tavrin::TavPlayerPrefs::GetFloat(key, def); }
    static void Store(const std::string& key, float value) { Tavrin::TavPlayerPrefs::SetFloat(key, value); }
};
template <>
struct PrefCodec<std::string> {
    static std::string Load(const std::string& key, const std::string& def) {
        return Tavrin::TavPlayerPrefs::GetString(key, def);
    }
    static void Store(const std::string& key, const std::string& value) {
        Tavrin::TavPlayerPrefs::SetString(key, value);
    }
};
template <>
struct PrefCodec<Tavrin::DateTime> {
    static Tavrin::DateTime Load(const std::string& key, const Tavrin::DateTime& def) {
        return Tavrin::TavPlayerPrefs::GetDate(key, def);
    }
    static void Store(const std::string& key, const Tavrin::DateTime& value) {
        Tavrin::TavPlayerPrefs::SetDate(key, value);
    }
};

template <class T>
class ObservablePref : public Observable<T> {
public:
    // Unbound until Initialize.
    ObservablePref() = default;
    ObservablePref(std::string key, T defaultValue) { Initialize(std::move(key), std::move(defaultValue)); }
    ~ObservablePref() override { Unbind(); }

    // Reads the stored value (observers are not called), then saves at every
    // change and reloads whenever keys are announced as changed elsewhere.
    // A kind that overrides LoadPref must call this from its own constructor,
    // since the base constructor cannot reach the override.
    void Initialize(std::string key, T defaultValue) {
        Unbind();
        key_ = std::move(key);
        defaultValue_ = std::move(defaultValue);
        bound_ = true;
        LoadPref();
        saveObserver_ = this->AddObserver([this] { SavePref(); });
        // The keys are not looked at: any announced change reloads. Removed
        // again when this preference is destroyed, so it never calls freed memory.
        keyListener_ = Tavrin::TavPlayerPrefs::AddKeyChangeListener([this](const std::vector<std::string>&) {
            LoadPref();
        });
    }

    const std::string& key() const { return key_; }
    const T& defaultValue() const { return defaultValue_; }
    bool bound() const { return bound_; }

    void Save() { SavePref(); }

    virtual void LoadPref() {
        if (bound_) this->SetValueSilently(PrefCodec<T>::Load(key_, defaultValue_));
    }

    virtual void SavePref() {
        if (!bound_) {
            engine::Log::Error("ObservablePref: saving a preference that has no key");
            return;
        }
        PrefCodec<T>::Store(key_, this->value_);
        Tavrin::TavPlayerPrefs::Save(false);
    }

private:
    void Unbind() {
        if (!bound_) return;
        this->RemoveObserver(saveObserver_);
        Tavrin::TavPlayerPrefs::RemoveKeyChangeListener(keyListener_);
        bound_ = false;
    }

    std::string key_;
    T defaultValue_{};
    bool bound_ = false;
    CallbackId saveObserver_;
    CallbackId keyListener_;
};

class ObservablePrefInt : public ObservablePref<int> {
public:
    using ObservablePref<int>::ObservablePref;
};

class ObservablePrefBool : public ObservablePref<bool> {
public:
    using ObservablePref<bool>::ObservablePref;
};

class ObservablePrefFloat : public ObservablePref<float> {
public:
    using ObservablePref<float>::ObservablePref;
};

class ObservablePrefString : public ObservablePref<std::string> {
public:
    using ObservablePref<std::string>::ObservablePref;
};

class ObservablePrefDateTime : public ObservablePref<Tavrin::DateTime> {
public:
    using ObservablePref<Tavrin::DateTime>::ObservablePref;
};
