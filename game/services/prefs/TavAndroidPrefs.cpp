/*
 * Brings an old save file into the preference store when the stored library version is older than
 * the current one. Init leads to Load, which compares versions, and Migrate then parses the file
 * and copies its entries across. The remaining accessors pass straight through to
 * engine::PlayerPrefs, the same store TavPlayerPrefs uses, so both classes see the same keys.
 */
#include "game/services/prefs/TavAndroidPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/prefs/LegacySave.h"
#include "game/services/prefs/TavPlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace Tavrin {

namespace {

bool g_configured = false;

} // namespace

void TavAndroidPrefs::Init() {
    if (g_configured) return;
    g_configured = true;
    Load();
}

bool TavAndroidPrefs::configured() { return g_configured; }
// Only re-arms Init; stored preferences and the performedMigration flag in TavPlayerPrefs stay as
// they are.
void TavAndroidPrefs::ResetState() { g_configured = false; }

void TavAndroidPrefs::Load() {
    const std::optional<Version> version = TavPlayerPrefs::GetLastCodeVersion();
    if (!version) return;  // the error is in the log; an unknown layout is left alone
    engine::Log::Info("Load " + version->ToString());
    // A store without a version counts as 0.0, so a new installation also gets this far and leaves
    // Migrate at the missing file.
    if (*version < TavPlayerPrefs::CodeVersion()) Migrate();
}

std::string TavAndroidPrefs::LegacyFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / kLegacyFileName).string();
}

void TavAndroidPrefs::Migrate() {
    const std::filesystem::path path = LegacyFilePath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;

    const std::optional<Version> version = TavPlayerPrefs::GetLastCodeVersion();
    if (!version) return;
    // The oldest saves used ",", later ones "|".
    const char separator = *version <= Version(0, 0) ? ',' : '|';

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Legacy save " + path.string() + " could not be read");
        return;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the removal below, since Windows normally refuses to delete a file that is
    // still open.
    in.close();

    const LegacySave::Entries entries = LegacySave::Parse(content, separator);
    // Imported values replace those already stored under the same keys.
    for (const auto& [key, value] : entries) engine::PlayerPrefs::Set(key, value);

    std::filesystem::remove(path, error);
    if (error) engine::Log::Error("Legacy save " + path.string() + " could not be deleted: " + error.message());
    engine::Log::Info("Legacy save migrated: " + std::to_string(entries.size()) + " keys");
    TavPlayerPrefs::SetPerformedMigration(true);
    TavPlayerPrefs::Save(false);
}

bool TavAndroidPrefs::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
void TavAndroidPrefs::DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(key); }
int32_t TavAndroidPrefs::GetInt(std::string_view key, int32_t defValue) {
    return engine::PlayerPrefs::GetInt(key, defValue);
}
void TavAndroidPrefs::SetInt(std::string_view key, int32_t value) { engine::PlayerPrefs::SetInt(key, value); }
float TavAndroidPrefs::GetFloat(std::string_view key, float defValue) {
    return engine::PlayerPrefs::GetFloat(key, defValue);
}
void TavAndroidPrefs::SetFloat(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
std::string TavAndroidPrefs::GetString(std::string_view key, std::string_view defValue) {
    return engine::PlayerPrefs::GetString(key, defValue);
}
void TavAndroidPrefs::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}
// Flushes without the version and date stamps that TavPlayerPrefs::Save writes first.
void TavAndroidPrefs::Save() { engine::PlayerPrefs::Save(); }
// The stored library version goes too, so GetLastCodeVersion reports 0.0 until
// TavPlayerPrefs::Save writes it again; TavPlayerPrefs::ClearPrefs does that itself.
void TavAndroidPrefs::ClearPlayerPrefs() { engine::PlayerPrefs::DeleteAll(); }
void TavAndroidPrefs::LoginToCloudSave() { engine::Log::Info("Login Button"); }

} // namespace Tavrin
