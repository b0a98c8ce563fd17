/*
 * Holds the logging and folder setup the durable stores share, and the bookkeeping that keeps
 * repeated save failures to one error line. A store calls Failed or Succeeded after a save
 * attempt, and the state kept between those calls decides what is logged.
 */
#include "engine/prefs/StoreFile.h"

#include "engine/core/Log.h"

#include <system_error>

namespace engine {

void ReportStoreUnavailable(const std::filesystem::path& file, std::string_view reason) {
    Log::Error("prefs: cannot use " + file.string() + " (" + std::string(reason) +
               "); keeping preferences in memory only");
}

std::string StoreRefusedMessage(const std::filesystem::path& file, std::string_view reason) {
    std::string message = "the saves in " + file.string() + " cannot be used (" + std::string(reason) +
                          "); the file is left as it is";
    Log::Error("prefs: " + message);
    return message;
}

void ReportSkippedEntries(const std::filesystem::path& file, int skipped) {
    if (skipped <= 0) return;
    Log::Warning("prefs: " + file.string() + ": ignored " + std::to_string(skipped) +
                 " entries of an unknown kind or out-of-range value");
}

std::optional<std::filesystem::path> StoreFileIn(const std::filesystem::path& dataDir, std::string_view fileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // A folder that already exists is no error here; a plain file in its place is.
    if (ec) {
        Log::Error("prefs: cannot create the data folder " + dataDir.string() + " (" + ec.message() +
                   "); keeping preferences in memory only");
        return std::nullopt;
    }
    return dataDir / fileName;
}

void SaveFailureReport::Failed(const std::filesystem::path& file, std::string_view reason) {
    // Updated before the early return, so failures() and reason() stay current while the log is
    // quiet.
    ++failures_;
    reason_ = std::string(reason);
    if (reported_) return;
    reported_ = true;
    Log::Error("prefs: could not save to " + file.string() + " (" + std::string(reason) +
               "); the changes are kept and retried at the next save");
}

void SaveFailureReport::Succeeded(const std::filesystem::path& file) {
    // Three failures in a row log one error, then this line with 3; it must read failures_ before
    // the reset below.
    if (reported_) {
        Log::Info("prefs: saving to " + file.string() + " works again; the " + std::to_string(failures_) +
                  " failed saves are now written");
    }
    reported_ = false;
    failures_ = 0;
    reason_.clear();
}

} // namespace engine
