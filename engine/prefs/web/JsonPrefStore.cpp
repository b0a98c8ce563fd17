/*
 * Keeps preferences as one JSON document, held in memory while the game runs. Opening parses the
 * file into a PrefMap, refusing a document it cannot trust as a whole but skipping single bad
 * entries, and hands the map to the CachedPrefStore base. From then on data flows outward only:
 * Persist encodes the full map, writes it to a temporary file, renames that into place and then
 * asks the browser to copy the folder. The encoding in Persist and the decoding in DecodeEntry
 * mirror each other and must change together.
 */
#include "engine/prefs/web/JsonPrefStore.h"

#include "engine/prefs/StoreFile.h"

#include "engine/resources/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Pushes the folder to IndexedDB when it is an IDBFS mount (its file system
// type can sync); under node the folder is MEMFS and this does nothing. The
// push is asynchronous: the file is already complete in memory.
EM_JS(void, th_prefs_sync_to_browser_storage, (const char* folder), {
    if (typeof FS === 'undefined') return;
    var node;
    try {
        // lookupPath throws for a path that does not exist, which here simply means there is
        // nothing to push.
        node = FS.lookupPath(UTF8ToString(folder)).node;
    } catch (e) {
        return;
    }
    if (!node || !node.mount || !node.mount.type || !node.mount.type.syncfs) return;
    FS.syncfs(false, function(error) {
        // The callback runs on its own, so an error here reaches the console but not SaveProblem
        // or the result of Persist.
        if (error) console.error('prefs: saving to browser storage failed: ' + error);
    });
});
#endif

// The document: {"version": 1, "values": {"<key>": {"<kind>": <value>}}} with
// kind "int" (a JSON integer), "float" (a number, or "nan" / "inf" / "-inf",
// which JSON has no numbers for) or "text" (a string).

namespace engine {

namespace {
using nlohmann::json;

// Widening to double is exact, so the narrowing in DecodeFloat gives back the same float: 0.1f is
// written as 0.10000000149011612 and reads as 0.1f again.
json EncodeFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);
}

// Whole numbers count as well, so 3 reads as 3.0f. A string other than the three special names
// gives nullopt, and the entry is skipped.
std::optional<float> DecodeFloat(const json& value) {
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// The entry's single key names its kind, so an object with no member or with two, such as {"int":
// 1, "text": "a"}, is refused instead of guessed at.
std::optional<PrefValue> DecodeEntry(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::optional<PrefKind> kind = PrefKindFromName(member.key());
    if (!kind) return std::nullopt;
    const json& value = member.value();
    switch (*kind) {
    case PrefKind::Int: {
        if (!value.is_number_integer()) return std::nullopt;
        // The parser stores non-negative integers as unsigned. They are compared before narrowing,
        // because 18446744073709551615 fetched as int64_t would become -1 and pass the range check
        // below.
        if (value.is_number_unsigned()) {
            const uint64_t number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return PrefValue(static_cast<int32_t>(number));
        }
        // Parsed negative numbers arrive here: -2147483648 is kept, -2147483649 is refused.
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return PrefValue(static_cast<int32_t>(number));
    }
    case PrefKind::Float:
        if (std::optional<float> number = DecodeFloat(value)) return PrefValue(*number);
        return std::nullopt;
    case PrefKind::Text:
        if (!value.is_string()) return std::nullopt;
        return PrefValue(value.get<std::string>());
    }
    return std::nullopt;
}

struct Loaded : StoreOpenAttempt {
    PrefMap values;
};

// Reads and checks the whole file. Nothing at that path is not an error: the result comes back
// untouched with an empty map. Failures of the document as a whole set Unusable and a reason,
// which OpenStoreFile receives through the result.
Loaded Load(const std::filesystem::path& file) {
    Loaded loaded;
    auto unusable = [&](std::string reason) {
        loaded.outcome = StoreOpenAttempt::Outcome::Unusable;
        loaded.reason = std::move(reason);
        // The lambda holds loaded by reference, so returning it without the move would copy it.
        return std::move(loaded);
    };
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and ends as
    // "cannot be read" below, not as a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return loaded;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in.is_open()) return unusable("cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return unusable("cannot be read");

    // Text that fails the inspection is never parsed. It becomes a discarded value, the same thing
    // parse returns for bad syntax with exceptions off, so one test covers both.
    const json document = JsonText::Inspect(text, JsonText::Options{JsonText::MAX_DEPTH, false}).error.empty()
                              ? json::parse(text, nullptr, /*allow_exceptions=*/false)
                              : json(json::value_t::discarded);
    if (document.is_discarded()) return unusable("not valid JSON");
    if (!document.is_object()) return unusable("not a preferences document");
    const auto version = document.find("version");
    const auto values = document.find("values");
    if (version == document.end() || !version->is_number_integer() || values == document.end() ||
        !values->is_object()) {
        return unusable("not a preferences document");
    }
    // Older and newer formats are both refused; version 2 gives "format 2, this game reads format
    // 1".
    if (version->get<int64_t>() != JsonPrefStore::kFormatVersion) {
        return unusable("format " + version->dump() + ", this game reads format " +
                        std::to_string(JsonPrefStore::kFormatVersion));
    }
    for (auto entry = values->begin(); entry != values->end(); ++entry) {
        if (std::optional<PrefValue> value = DecodeEntry(entry.value())) {
            loaded.values.emplace(entry.key(), std::move(*value));
        } else {
            ++loaded.skipped;
        }
    }
    return loaded;
}

// Each step is called before "&& ok" is looked at, so the file is closed even after a failed
// write. The flush has to precede fsync, which only sees what has left the stdio buffer, and
// closing can itself report an error.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot create " + file.string();
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

void SyncToBrowserStorage(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    th_prefs_sync_to_browser_storage(dataDir.c_str());
#else
    (void)dataDir;
#endif
}
} // namespace

std::unique_ptr<JsonPrefStore> JsonPrefStore::Open(const std::filesystem::path& dataDir, StoreOpenReport* report) {
    const std::optional<std::filesystem::path> file = StoreFileIn(dataDir, kFileName);
    if (!file) return nullptr;
    // Each browser tab has its own IndexedDB copy of the folder, so there is
    // no second writer on one file to lock out here.
    std::optional<Loaded> loaded = OpenStoreFile<Loaded>(*file, Load, {}, report ? &report->refusal : nullptr);
    if (!loaded) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<JsonPrefStore>(new JsonPrefStore(dataDir, std::move(loaded->values)));
}

// file_ is built from the member dataDir_, since the parameter has been moved from by then. This
// relies on dataDir_ being declared before file_.
JsonPrefStore::JsonPrefStore(std::filesystem::path dataDir, PrefMap loaded)
    : CachedPrefStore(std::move(loaded)), dataDir_(std::move(dataDir)), file_(dataDir_ / kFileName) {}

// The last save has to happen here: once the base destructor runs, this class's Persist and its
// members are gone.
JsonPrefStore::~JsonPrefStore() { Save(); }

bool JsonPrefStore::Persist(const PrefChanges&, const PrefMap& all) {
    json values = json::object();
    for (const auto& [key, value] : all) {
        json entry = json::object();
        const std::string kind(PrefKindName(KindOf(value)));
        // The value is filed under its kind's name, so an int 7 with key "lives" becomes "lives":
        // {"int": 7}.
        if (const int32_t* i32 = std::get_if<int32_t>(&value)) {
            entry[kind] = *i32;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry[kind] = EncodeFloat(*f);
        } else {
            entry[kind] = std::get<std::string>(value);
        }
        values[key] = std::move(entry);
    }
    json document = json::object();
    document["version"] = kFormatVersion;
    document["values"] = std::move(values);
    // Invalid UTF-8 in a key or text is replaced rather than failing the whole save.
    const std::string text = document.dump(1, ' ', false, json::error_handler_t::replace) + "\n";

    // Written beside the real file and renamed over it, so a crash leaves
    // either the old document or the new one, never half of one.
    std::filesystem::path temporary = file_;
    // Using += extends the name to prefs.json.tmp, where / would make a child path. Staying in the
    // same folder keeps the rename within one file system, which its atomicity needs.
    temporary += ".tmp";
    std::string error;
    bool ok = WriteWhole(temporary, text, error);
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(temporary, file_, ec);
        if (ec) error = "cannot move " + temporary.string() + " over it: " + ec.message();
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        // Clears away a partial temporary file; the error is ignored because the file may never
        // have been created.
        std::filesystem::remove(temporary, ignored);
        saveFailure_.Failed(file_, error);
        return false;
    }
    saveFailure_.Succeeded(file_);
    // Comes after the rename so that the push carries the finished document under its real name.
    SyncToBrowserStorage(dataDir_);
    return true;
}

} // namespace engine
