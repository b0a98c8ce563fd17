#pragma once
// What the durable stores (native/SqlitePrefStore, web/JsonPrefStore) share
// about their one file: opening it in the data folder, moving an unusable one
// aside and trying again, falling back to memory, and reporting a failed save
// once rather than at every retry.
#include "engine/prefs/CorruptFile.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a back end's attempt to open its file went. A back end's own attempt
// derives from this and carries what it read.
struct StoreOpenAttempt {
    enum class Outcome {
        Ok,
        Unusable,     // the file's content cannot be used: move it aside
        Unavailable,  // the folder cannot hold a store right now: stay in memory
        Refused,      // the file is the player's but must not be touched (unreadable,
                      // newer, a link out of the folder): leave it and say so
    };
    Outcome outcome = Outcome::Ok;
    std::string reason;  // why, when not Ok
    int skipped = 0;     // entries of an unknown kind or out-of-range value
};

// What opening a durable store tells its caller beyond the store itself.
struct StoreOpenReport {
    std::string refusal;         // set: the saves there must not be touched; stop rather than play
    std::string memoryNote;      // set: why this run keeps its saves in memory only
    bool ownedElsewhere = false; // another copy of the game holds the folder
};

// Logs the one line of a store that cannot be used, naming the file.
void ReportStoreUnavailable(const std::filesystem::path& file, std::string_view reason);
// Logs the one line of a store that is left untouched, naming the file.
std::string StoreRefusedMessage(const std::filesystem::path& file, std::string_view reason);
// Logs the one warning about entries the store read past, if there were any.
void ReportSkippedEntries(const std::filesystem::path& file, int skipped);

// dataDir / fileName, with the folder made; nullopt after logging the one
// line when the folder cannot be made.
std::optional<std::filesystem::path> StoreFileIn(const std::filesystem::path& dataDir, std::string_view fileName);

// Runs tryOpen(file); when the file is unusable, moves it (and its
// companions) aside and runs tryOpen once more on the fresh place. Returns
// the successful attempt, or nullopt after logging why there is none; a
// refused file also fills *refusal with the message.
template <class Attempt, class TryOpen>
std::optional<Attempt> OpenStoreFile(const std::filesystem::path& file, TryOpen&& tryOpen,
                                     std::initializer_list<std::string_view> companionSuffixes = {},
                                     std::string* refusal = nullptr) {
    Attempt attempt = tryOpen(file);
    if (attempt.outcome == StoreOpenAttempt::Outcome::Unusable) {
        if (!MoveAsideCorruptFile(file, attempt.reason, companionSuffixes)) return std::nullopt;
        attempt = tryOpen(file);
    }
    if (attempt.outcome == StoreOpenAttempt::Outcome::Refused) {
        std::string message = StoreRefusedMessage(file, attempt.reason);
        if (refusal) *refusal = std::move(message);
        return std::nullopt;
    }
    if (attempt.outcome != StoreOpenAttempt::Outcome::Ok) {
        ReportStoreUnavailable(file, attempt.reason);
        return std::nullopt;
    }
    ReportSkippedEntries(file, attempt.skipped);
    return attempt;
}

// A failed save is logged once; the store keeps its changes and retries them
// at the next save, which logs nothing more until one has gone through (that
// one says so). Failures are counted, and the last reason kept for the exit.
class SaveFailureReport {
public:
    void Failed(const std::filesystem::path& file, std::string_view reason);
    void Succeeded(const std::filesystem::path& file);
    bool reported() const { return reported_; }
    int failures() const { return failures_; }
    const std::string& reason() const { return reason_; }

private:
    bool reported_ = false;
    int failures_ = 0;  // since the last save that went through
    std::string reason_;
};

} // namespace engine
