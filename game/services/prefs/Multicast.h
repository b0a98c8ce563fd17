#pragma once
// A list of callbacks called in the order they were added, removed again by
// the id Add returned (std::function cannot be compared, so ids stand in for
// the callback itself).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Names one callback of a Multicast; 0 names none.
struct CallbackId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(CallbackId a, CallbackId b) { return a.value == b.value; }
    friend bool operator!=(CallbackId a, CallbackId b) { return a.value != b.value; }
};

template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    CallbackId Add(Callback callback) {
        CallbackId id{++lastId_};
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(callback), false}));
        ++live_;
        return id;
    }

    // False when the id names no callback that is still listed.
    bool Remove(CallbackId id) {
        for (auto& entry : entries_) {
            if (entry->id == id && !entry->removed) {
                entry->removed = true;
                --live_;
                if (depth_ == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& entry : entries_) entry->removed = true;
        live_ = 0;
        if (depth_ == 0) Compact();
    }

    std::size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }

    // Calls the callbacks listed when the call begins, in order. One removed
    // while the others run is not called if its turn has not come; one added
    // meanwhile waits for the next call. Callbacks may call Invoke again, but
    // must not destroy the Multicast they are called from.
    void Invoke(const Args&... args) {
        const std::size_t count = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            // Entries stay put (no compaction) while any call is running, and
            // each lives on the heap, so growth of the list cannot move it.
            Entry* entry = entries_[i].get();
            if (!entry->removed && entry->callback) entry->callback(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        CallbackId id;
        Callback callback;
        bool removed;
    };

    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i]->removed) entries_[kept++] = std::move(entries_[i]);
        entries_.resize(kept);
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    std::size_t live_ = 0;
    int depth_ = 0;
};
