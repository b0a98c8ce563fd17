#include "game/services/prefs/TavAndroidPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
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

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign and decimal digits, surrounding white space allowed, in range of 32 bits.
std::optional<int32_t> ParseInt32(std::string_view raw) {
    std::string_view text = Trim(raw);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Optional sign, digits with an optional "." (at least one digit), optional
// exponent; surrounding white space allowed. Values beyond float's range are
// not floats (they are kept as text).
std::optional<float> ParseFloat(std::string_view raw) {
    const std::string_view text = Trim(raw);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value);
}

} // namespace

void TavAndroidPrefs::Init() {
    if (g_configured) return;
    g_configured = true;
    Load();
}

bool TavAndroidPrefs::configured() { return g_configured; }
void TavAndroidPrefs::ResetState() { g_configured = false; }

void TavAndroidPrefs::Load() {
    const std::optional<Version> version = TavPlayerPrefs::GetLastCodeVersion();
    if (!version) return;  // the error is in the log; an unknown layout is left alone
    engine::Log::Info("Load " + version->ToString());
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
    in.close();

    // Keys in order of first appearance.
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, std::size_t, std::less<>> index;
    std::size_t start = 0;
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view line(content.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t cut = line.find(separator);
        if (cut == std::string_view::npos) continue;
        std::string key(line.substr(0, cut));
        std::string value(line.substr(cut + 1));
        if (auto it = index.find(key); it != index.end()) {
            // Stopping here would leave the save unmigrated at every launch.
            engine::Log::Warning("Legacy save: key (" + key + ") occurs more than once; its last value is kept");
            entries[it->second].second = std::move(value);
            continue;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
    }

    for (const auto& [key, value] : entries) {
        if (std::optional<int32_t> number = ParseInt32(value)) {
            engine::PlayerPrefs::SetInt(key, *number);
        } else if (std::optional<float> real = ParseFloat(value)) {
            engine::PlayerPrefs::SetFloat(key, *real);
        } else {
            engine::PlayerPrefs::SetString(key, value);
        }
    }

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
void TavAndroidPrefs::Save() { engine::PlayerPrefs::Save(); }
void TavAndroidPrefs::ClearPlayerPrefs() { engine::PlayerPrefs::DeleteAll(); }
void TavAndroidPrefs::LoginToCloudSave() { engine::Log::Info("Login Button"); }

} // namespace Tavrin
