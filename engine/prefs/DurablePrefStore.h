#pragma once
// The platform's durable store: SQLite natively (native/), a JSON file on an
// IndexedDB-backed folder on the web (web/).
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/StoreFile.h"

#include <filesystem>
#include <memory>

namespace engine {

// The file the platform's store keeps in a data folder.
std::filesystem::path PrefsFilePath(const std::filesystem::path& dataDir);

// Opens (creating the folder and file as needed) the store in dataDir. An
// unusable file is moved aside and replaced by an empty one; if no file can
// be kept at all, this logs once and returns an in-memory store instead. A
// file that must be left alone (report->refusal) gives an empty in-memory
// store; a folder another copy of the game owns gives an in-memory copy of
// what it holds (report->memoryNote says so).
std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::filesystem::path& dataDir,
                                                StoreOpenReport* report = nullptr);

} // namespace engine
