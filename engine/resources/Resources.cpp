/*
 * Hands out content by normalized path: texts and typed assets, either registered in memory or got
 * from the content folder and the added loaders. One State, reached through S(), holds the root,
 * the registered texts and a TypeStore for each asset type; what is registered wins over files and
 * loaders. Asset paths are normalized first, so different spellings of one path share a key.
 * FindContentRoot only proposes a folder, and SetContentRoot must be given it before text files
 * can be found. Nothing here locks, so calls must not overlap on several threads.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

namespace {

// What is held for one asset type. LoadAllAny returns from registered alone; built caches what the
// loaders made, and the loaders are tried in the order they were added.
struct TypeStore {
    std::map<std::string, Resources::AnyPtr> registered;  // sorted, for LoadAll
    std::unordered_map<std::string, Resources::AnyPtr> built;
    std::vector<Resources::AnyLoader> loaders;
};

struct State {
    fs::path root;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::type_index, TypeStore> types;
};

// Built on the first call, so static objects in other files can register at start-up whatever
// their order.
State& S() {
    static State state;
    return state;
}

// The order a text asset's file is looked for; the bare name comes last so that
// "Levels/Level1" prefers Level1.txt over a file without an extension.
constexpr const char* kTextExtensions[] = {".txt", ".json", ".xml", ""};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }


bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The first candidate that exists; one that exists but is refused (a link out
// of the content folder, a folder, a device) ends the search with one line.
std::optional<fs::path> TextFileFor(const std::string& normalized, bool* refused = nullptr) {
    if (S().root.empty() || normalized.empty()) return std::nullopt;
    const fs::path base = S().root / fs::path(normalized);
    for (const char* extension : kTextExtensions) {
        fs::path candidate = base;
        // Appends to the whole name instead of replacing an ending: "a.b" is tried as "a.b.txt".
        candidate += extension;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) continue;
        // A folder named like the asset (Levels/Level1 beside Levels/Level1.txt) is no candidate.
        if (*extension == '\0' && IsFolder(candidate)) continue;
        std::optional<fs::path> file = ContentFile::Resolve(S().root, candidate, "Resources: text asset", false);
        if (!file && refused) *refused = true;
        return file;
    }
    return std::nullopt;
}

} // namespace

// ---- the content folder ---------------------------------------------------

void Resources::SetContentRoot(fs::path root) {
    // A folder that does not exist is logged but still set. Assets already built stay cached when
    // the root changes.
    if (!root.empty() && !IsFolder(root)) Log::Error("Resources: content folder " + Quoted(root.string()) + " does not exist");
    S().root = std::move(root);
}

// The reference leads into the shared state, so it shows later SetContentRoot and Clear calls;
// copy it to keep a value.
const fs::path& Resources::contentRoot() { return S().root; }
bool Resources::hasContentRoot() { return !S().root.empty(); }

// An override is the only place looked at when given, so a mistyped one fails instead of falling
// back to other content. Otherwise the folder beside the executable comes before the source tree:
// /opt/game/app gives /opt/game/content.
std::optional<fs::path> Resources::FindContentRoot(const fs::path& executablePath, const fs::path& overrideDir,
                                                   const fs::path& sourceDir) {
    auto found = [](const fs::path& path) {
        std::error_code ec;
        // Made absolute so that a later change of working directory does not move it; if that
        // fails, the path is used as given.
        fs::path absolute = fs::absolute(path, ec);
        return (ec ? path : absolute).lexically_normal();
    };
    if (!overrideDir.empty()) {
        if (IsFolder(overrideDir)) return found(overrideDir);
        Log::Error("Content folder not found: --content-dir " + Quoted(overrideDir.string()) + " is not a folder");
        return std::nullopt;
    }
    std::vector<fs::path> searched;
    if (!executablePath.empty()) searched.push_back(executablePath.parent_path() / "content");
    if (!sourceDir.empty()) searched.push_back(sourceDir / "content");
    for (const fs::path& candidate : searched)
        if (IsFolder(candidate)) return found(candidate);
    std::string where;
    for (const fs::path& candidate : searched) where += (where.empty() ? "" : ", ") + Quoted(candidate.string());
    Log::Error(where.empty() ? "Content folder not found: give one with --content-dir"
                             : "Content folder not found: looked in " + where + "; give one with --content-dir");
    return std::nullopt;
}

// ---- text assets and folders ----------------------------------------------

void Resources::RegisterText(std::string_view path, std::string text) {
    std::optional<std::string> normalized = ResourcePath::NormalizeOrLog(path);
    if (normalized) S().texts[*normalized] = std::move(text);
}

// None for a registered text, because LoadText would serve that and not a file. A path that
// Normalize refuses gives none without a log line.
std::optional<fs::path> Resources::FindTextFile(std::string_view path) {
    std::optional<std::string> normalized = ResourcePath::Normalize(path);
    if (!normalized || S().texts.count(*normalized)) return std::nullopt;
    return TextFileFor(*normalized);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::string> normalized = ResourcePath::NormalizeOrLog(path);
    if (!normalized) return std::nullopt;
    // Comes before the root test, so registered texts load without a content folder. Text from a
    // file is not kept: each call reads it again.
    if (auto it = S().texts.find(*normalized); it != S().texts.end()) return it->second;
    if (S().root.empty()) {
        Log::Error("Resources: no content folder is set; cannot load text " + Quoted(*normalized));
        return std::nullopt;
    }
    bool refused = false;  // then Resolve has said why
    std::optional<fs::path> file = TextFileFor(*normalized, &refused);
    if (!file) {
        if (!refused)
            Log::Error("Resources: no text asset " + Quoted(*normalized) + " (looked for .txt, .json, .xml and no extension)");
        return std::nullopt;
    }
    std::optional<std::string> read = ContentFile::ReadLimited(*file, ContentFile::MAX_TEXT_BYTES);
    if (!read) {
        Log::Error("Resources: could not read " + Quoted(file->string()) + ", or it is longer than the " +
                   std::to_string(ContentFile::MAX_TEXT_BYTES) + " bytes a text asset may have");
        return std::nullopt;
    }
    std::string text = std::move(*read);
    // Drops a UTF-8 byte order mark, which a reader could take for content. Starting rfind at 0
    // tests only the front of the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

std::vector<FolderEntry> Resources::ListFolder(std::string_view path) {
    std::optional<std::string> normalized = ResourcePath::NormalizeOrLog(path);
    if (!normalized) return {};
    if (S().root.empty()) {
        Log::Error("Resources: no content folder is set; cannot list " + Quoted(*normalized));
        return {};
    }
    const fs::path folder = S().root / fs::path(*normalized);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec || !IsFolder(folder)) {
        Log::Error("Resources: no folder " + Quoted(*normalized) + " in the content folder");
        return {};
    }
    const std::string prefix = ResourcePath::FolderPrefix(*normalized);
    std::vector<FolderEntry> out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        out.push_back({name, prefix + name, it->is_directory(ec)});
    }
    // A directory iterator gives no fixed order, so sorting makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return out;
}

// ---- assets ---------------------------------------------------------------

void Resources::RegisterAny(std::type_index type, const char* kind, std::string_view path, AnyPtr asset) {
    std::optional<std::string> normalized = ResourcePath::NormalizeOrLog(path);
    if (!normalized) return;
    if (normalized->empty()) {
        Log::Error(std::string("Resources: cannot register a ") + kind + " without a path");
        return;
    }
    TypeStore& store = S().types[type];
    // Without this, taking a registered asset away again would bring back a copy built before it;
    // now the loaders are asked afresh. A null asset means removal.
    store.built.erase(*normalized);
    if (asset) store.registered[*normalized] = std::move(asset);
    else store.registered.erase(*normalized);
}

Resources::AnyPtr Resources::LoadAny(std::type_index type, const char* kind, std::string_view path, bool logMiss) {
    std::optional<std::string> normalized = ResourcePath::NormalizeOrLog(path);
    if (!normalized) return nullptr;
    TypeStore& store = S().types[type];
    if (auto it = store.registered.find(*normalized); it != store.registered.end()) return it->second;
    if (auto it = store.built.find(*normalized); it != store.built.end()) return it->second;
    if (!normalized->empty()) {
        // A copy: a loader may itself add loaders or load other assets.
        const std::vector<AnyLoader> loaders = store.loaders;
        // The first loader to give a non-null asset wins. A miss is not remembered, so the next
        // call for the same path runs the loaders again.
        for (const AnyLoader& loader : loaders) {
            if (AnyPtr built = loader(*normalized)) {
                // Looked up again instead of through store, which would dangle if the loader had
                // called Clear.
                S().types[type].built[*normalized] = built;
                return built;
            }
        }
    }
    if (logMiss) Log::Error(std::string("Resources: no ") + kind + " at " + Quoted(*normalized));
    return nullptr;
}

std::vector<Resources::AnyPtr> Resources::LoadAllAny(std::type_index type, std::string_view folder) {
    std::optional<std::string> normalized = ResourcePath::NormalizeOrLog(folder);
    if (!normalized) return {};
    const std::string prefix = ResourcePath::FolderPrefix(*normalized);
    std::vector<AnyPtr> out;
    const TypeStore& store = S().types[type];
    // The sorted keys put everything below the folder in one run that starts here. With the prefix
    // "Glimmets/", "Glimmets/Blue" is taken and "Glimmets2/Red" ends the loop. The root's empty
    // prefix matches every registered asset of the type.
    for (auto it = store.registered.lower_bound(prefix); it != store.registered.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second);
    }
    return out;
}

void Resources::AddLoaderAny(std::type_index type, AnyLoader loader) { S().types[type].loaders.push_back(std::move(loader)); }

// Drops the loaders too, so they must be added again before assets that are not registered can
// load.
void Resources::Clear() {
    State& state = S();
    state.root.clear();
    state.texts.clear();
    state.types.clear();
}

} // namespace engine
