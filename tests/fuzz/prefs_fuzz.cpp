// Stored values: a store's document (prefs.json, the browser store) opened as
// the game opens it, then every value read back through the typed readers of
// the engine and the game (numbers, dates, versions, lists, flags); the same
// bytes also as one stored date and one stored version.
#include "FuzzTarget.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/web/JsonPrefStore.h"
#include "game/services/prefs/DateEncoding.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "game/services/prefs/Version.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// A folder of the process's own, made for each input and removed after it
// (libFuzzer may leave without running exit handlers).
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("th-fuzz-prefs-" + std::to_string(::getpid()));
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    (void)Tavrin::Version::Parse(text);
    if (const auto date = Tavrin::ParseDate(text)) (void)Tavrin::EncodeDate(*date);

    const std::filesystem::path& folder = Folder();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / engine::JsonPrefStore::kFileName, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    if (auto store = engine::JsonPrefStore::Open(folder)) {
        engine::PlayerPrefs::SetStore(std::move(store));
        for (const std::string& key : engine::PlayerPrefs::Keys()) {
            (void)engine::PlayerPrefs::GetInt(key);
            (void)engine::PlayerPrefs::GetFloat(key);
            (void)engine::PlayerPrefs::GetString(key);
            (void)Tavrin::TavPlayerPrefs::GetBool(key);
            (void)Tavrin::TavPlayerPrefs::GetDate(key, Tavrin::DateTime::UnixEpoch());
            (void)Tavrin::TavPlayerPrefs::GetStringArray(key, ",");
        }
        (void)Tavrin::TavPlayerPrefs::GetLastCodeVersion();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
