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
    };
    Outcome outcome = Outcome::Ok;
    std::string reason;  // why, when not Ok
    int skipped = 0;     // entries of an unknown kind or out-of-range value
};

// Logs the one line of a store that cannot be used, naming the file.
void ReportStoreUnavailable(const std::filesystem::path& file, std::string_view reason);
// Logs the one warning about entries the store read past, if there were any.
void ReportSkippedEntries(const std::filesystem::path& file, int skipped);

// dataDir / fileName, with the folder made; nullopt after logging the one
// line when the folder cannot be made.
std::optional<std::filesystem::path> StoreFileIn(const std::filesystem::path& dataDir, std::string_view fileName);

// Runs tryOpen(file); when the file is unusable, moves it (and its
// companions) aside and runs tryOpen once more on the fresh place. Returns
// the successful attempt, or nullopt after logging why there is none.
template <class Attempt, class TryOpen>
std::optional<Attempt> OpenStoreFile(const std::filesystem::path& file, TryOpen&& tryOpen,
                                     std::initializer_list<std::string_view> companionSuffixes = {}) {
    Attempt attempt = tryOpen(file);
    if (attempt.outcome == StoreOpenAttempt::Outcome::Unusable) {
        if (!MoveAsideCorruptFile(file, attempt.reason, companionSuffixes)) return std::nullopt;
        attempt = tryOpen(file);
    }
    if (attempt.outcome != StoreOpenAttempt::Outcome::Ok) {
        ReportStoreUnavailable(file, attempt.reason);
        return std::nullopt;
    }
    ReportSkippedEntries(file, attempt.skipped);
    return attempt;
}

// A failed save is logged once; the store keeps its changes and retries them
// at the next save, which logs nothing more until one has gone through.
class SaveFailureReport {
public:
    void Failed(const std::filesystem::path& file, std::string_view reason);
    void Succeeded() { reported_ = false; }
    bool reported() const { return reported_; }

private:
    bool reported_ = false;
};

} // namespace engine
